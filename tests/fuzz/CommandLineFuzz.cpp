// The command line: any arguments give a status and a message, never a crash. The input is the arguments
// separated by zero bytes.
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "game/app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"cogwork"};
    std::string current;
    for (char c : fuzz_support::Text(data, size)) {
        if (c == '\0') {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    args.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    game::CommandLineOptions options;
    std::ostringstream out, err;
    int status = game::CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options, out, err);
    if (status != game::CommandLine::kContinue && status != 0 && status != game::CommandLine::kUsageError) std::abort();
    if (status == game::CommandLine::kUsageError && err.str().empty()) std::abort();  // a refusal says why
    return 0;
}
