#pragma once
// Collects content faults instead of stopping at the first, for the content check. While a Scope is open
// on this thread, a number outside its range is recorded (and read as the nearest allowed value) rather
// than thrown; callers that can go on after a thrown fault add it with Add.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {

class ContentProblems {
public:
    class Scope {
    public:
        explicit Scope(ContentProblems& problems);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ContentProblems* _previous;
    };

    // The collector of the open scope, or null: then faults throw as usual.
    static ContentProblems* Active();
    // Runs one step of loading. While collecting, a ContentError it throws is recorded and the caller goes
    // on with the next step; otherwise the error goes on up.
    static void Attempt(const std::function<void()>& step);

    void Add(const std::string& message);
    void Add(const ContentError& error) { Add(std::string(error.what())); }
    const std::vector<std::string>& Messages() const { return _messages; }
    bool Empty() const { return _messages.empty(); }

private:
    std::vector<std::string> _messages;
};

}  // namespace engine
