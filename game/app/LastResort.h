#pragma once
// The last line of defence around the whole program: an exception that nothing else caught becomes one line
// on standard error and exit status 70, after the save is written, instead of an abort that loses the session.
#include <functional>
#include <iosfwd>

namespace game {

class LastResort {
public:
    static constexpr int kStatusInternalError = 70;  // EX_SOFTWARE of sysexits.h

    // Runs body and returns its status; if it throws, calls saveFirst (which may throw too), names the
    // exception on `err` and returns kStatusInternalError.
    static int Run(const std::function<int()>& body, const std::function<void()>& saveFirst, std::ostream& err);
};

}  // namespace game
