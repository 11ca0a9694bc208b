/*
 * Runs the program body and turns an escaped exception into an attempted save, one error line and
 * a status. Run keeps the exception in an exception_ptr, lets SaveQuietly try the save, and only
 * then has Describe rethrow it to read its type and message.
 */
#include "game/app/LastResort.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <ostream>
#include <string>
#include <typeinfo>

namespace game {

namespace {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name ? name : type.name();
    // The demangler allocates with malloc, so the text is copied first and then freed; free
    // accepts the null of a failed call.
    std::free(name);
    return readable;
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // typeid on the reference gives the type that was thrown, so the text reads like
        // std::runtime_error: bad value.
        return ReadableTypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

// Nothing may escape here, or the second exception would replace the first.
void SaveQuietly(const std::function<void()>& saveFirst, std::ostream& err) {
    try {
        if (saveFirst) saveFirst();
    } catch (const std::exception& e) {
        err << "cogwork: could not save after the error: " << e.what() << '\n';
    } catch (...) {
        err << "cogwork: could not save after the error\n";
    }
}

}  // namespace

int LastResort::Run(const std::function<int()>& body, const std::function<void()>& saveFirst, std::ostream& err) {
    std::exception_ptr error;
    try {
        return body();
    } catch (...) {
        error = std::current_exception();
    }
    SaveQuietly(saveFirst, err);
    std::string what = Describe(error);
    for (char& c : what)
        if (c == '\n') c = ' ';  // one line, whatever the message holds
    err << "cogwork: stopped by an unexpected error (" << what << ")\n";
    return kStatusInternalError;
}

}  // namespace game
