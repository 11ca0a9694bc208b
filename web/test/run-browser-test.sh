#!/usr/bin/env bash
# Runs the browser test against build-web/site (built by ./play-web --build-only); screenshots, measures and
# the result go to build-web/shots/. Installs the pinned puppeteer-core from the package lock when missing.
set -euo pipefail
cd "$(dirname "$0")"
root=$(cd ../.. && pwd)
shots="$root/build-web/shots"
mkdir -p "$shots"
stamp=node_modules/.cogwork-lock
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json "$stamp"
fi
# Not the emscripten workaround (--no-experimental-fetch): this script is plain node.
env -u NODE_OPTIONS node browser-test.mjs "$root/build-web/site" "$shots"
