#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown into a wait whose owner was destroyed or whose token was cancelled. It is how a flow ends early, not a
/// failure: it is never logged as an error, and `catch (const Error&)` does not catch it.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

/// Base of the engine's failures.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Use of an object through a handle after the object was destroyed.
class DestroyedError : public Error {
public:
    using Error::Error;
};

/// A broken or missing asset. The message starts with the file and line: "Panels/HintDialog.xml:14: ...".
class AssetError : public Error {
public:
    using Error::Error;
};

/// A composite format that does not fit its arguments.
class FormatError : public Error {
public:
    using Error::Error;
};

/// True when `error` holds `Cancelled`.
bool IsCancellation(const std::exception_ptr& error) noexcept;

/// The message of the exception in `error`, for the log.
std::string Describe(const std::exception_ptr& error);

} // namespace engine
