/*
 * Looks inside a stored exception by rethrowing it and letting the handlers sort it by type.
 */
#include "engine/Errors.h"

namespace engine {

bool IsCancellation(const std::exception_ptr& error) noexcept {
    try {
        // The pointer must not be null: rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const Cancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace engine
