#pragma once

#include <QString>

#include <exception>
#include <memory>

/// Base of every error the component layer raises. Carries a class name so that
/// reports can say which kind of error escaped, and optionally the error it wraps.
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : m_message(std::move(message)) {}
    Exception(QString message, std::shared_ptr<const Exception> inner)
        // NOLINTNEXTLINE(bugprone-throw-keyword-missing): the error wrapped, kept and not thrown
        : m_message(std::move(message)), m_inner(std::move(inner))
    {
    }

    const QString& Message() const { return m_message; }
    /// The wrapped error, if any.
    const Exception* InnerException() const { return m_inner.get(); }
    /// Message of the innermost error in the chain that has one (this one's otherwise).
    QString InnermostMessage() const;

    virtual const char* ClassName() const { return "Exception"; }
    const char* what() const noexcept override;

private:
    QString m_message;
    std::shared_ptr<const Exception> m_inner;
    mutable QByteArray m_what;
};

// The base is a class name, which takes no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define SHOWCASE_EXCEPTION(Name, Base)                           \
    class Name : public Base {                                   \
    public:                                                      \
        using Base::Base;                                        \
        const char* ClassName() const override { return #Name; } \
    };
// NOLINTEND(bugprone-macro-parentheses)

/// Raised to end an operation quietly: reports show nothing for it.
SHOWCASE_EXCEPTION(EAbort, Exception)
SHOWCASE_EXCEPTION(EConvertError, Exception)
SHOWCASE_EXCEPTION(EInvalidOperation, Exception)
SHOWCASE_EXCEPTION(EOutOfResources, Exception)
SHOWCASE_EXCEPTION(EComponentError, Exception)
SHOWCASE_EXCEPTION(EClassNotFound, Exception)
SHOWCASE_EXCEPTION(EResNotFound, Exception)
SHOWCASE_EXCEPTION(EStreamError, Exception)
SHOWCASE_EXCEPTION(EListError, Exception)
SHOWCASE_EXCEPTION(EPropertyError, EStreamError)

/// An error in a form definition, with the place it was found (1-based line and column).
class EReadError : public EStreamError {
public:
    EReadError(QString message, int line, int column, QString suggestion = {})
        : EStreamError(std::move(message)), Line(line), Column(column),
          Suggestion(std::move(suggestion)) {}
    const char* ClassName() const override { return "EReadError"; }

    /// Message, place and suggestion in one line, for people to read.
    QString Describe() const;

    int Line;
    int Column;
    QString Suggestion; ///< A close known name, or empty.
};

/// A syntax error in a form definition text.
class EParserError : public EReadError {
public:
    using EReadError::EReadError;
    const char* ClassName() const override { return "EParserError"; }
};

/// Raised by a cancelled operation; never reported.
[[noreturn]] void Abort();
