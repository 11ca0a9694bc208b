// Runs inside the generated cogwork.js: "Back up progress" downloads the backup as a file, and "Restore
// progress" lets the player pick one; the game checks it whole before it changes anything.

Module.cogworkDownloadBackup = function (name, text) {
  var blob = new Blob([text], { type: 'application/json' });
  var link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  // For the page's test, which cannot open the download folder.
  Module.cogworkLastBackup = text;
};

Module.cogworkPickBackup = function () {
  var input = document.createElement('input');
  input.type = 'file';
  input.accept = '.json,application/json';
  input.style.display = 'none';
  input.addEventListener('change', function () {
    var file = input.files && input.files[0];
    input.remove();
    if (!file) return;
    file.text().then(function (text) {
      Module.ccall('cogwork_web_restore_text', null, ['string'], [text]);
    }, function (err) {
      console.warn('cogwork: could not read the chosen backup: ' + err);
    });
  });
  document.body.appendChild(input);
  input.click();
};
