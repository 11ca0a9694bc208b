#include "engine/content/ContentProblems.h"

#include <algorithm>

namespace engine {

namespace {
thread_local ContentProblems* t_active = nullptr;
}  // namespace

ContentProblems::Scope::Scope(ContentProblems& problems) : _previous(t_active) { t_active = &problems; }

ContentProblems::Scope::~Scope() { t_active = _previous; }

ContentProblems* ContentProblems::Active() { return t_active; }

void ContentProblems::Attempt(const std::function<void()>& step) {
    ContentProblems* problems = t_active;
    if (!problems) {
        step();
        return;
    }
    try {
        step();
    } catch (const ContentError& e) {
        problems->Add(e);
    }
}

void ContentProblems::Add(const std::string& message) {
    // A reader retried after a fault may meet the same one again; say it once.
    if (std::find(_messages.begin(), _messages.end(), message) == _messages.end()) _messages.push_back(message);
}

}  // namespace engine
