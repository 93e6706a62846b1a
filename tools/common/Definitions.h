#pragma once

#include "application/TForm.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

/// The largest file either tool reads as a definition.
inline constexpr qint64 kDefinitionLimit = 16 << 20;

/// Reads a definition the user named: refuses what is no regular file (a pipe or a
/// device would block or never end) and anything larger than `limit` bytes. Returns
/// false with the reason in `error`.
bool ReadDefinitionFile(const QString& path, QByteArray& contents, QString& error, qint64 limit = kDefinitionLimit);

/// A class a definition's root may name: the plain form, for windows of one's own, and
/// the program's window with its members and handlers.
struct TFormClass {
    const TClassInfo& Info;
    TForm* (*Create)();
    const TFieldTable& Fields;
    /// Its code's handlers; nullptr where it has no code, so no name can be checked.
    const THandlerTable* Handlers;
};

/// The form class the root record names; throws EReadError at the class name, with a
/// close name, when it is none of them.
const TFormClass& FindFormClass(const TComponentNode& root);
QStringList FormClassNames();

/// Handlers for showing a definition without running its code: each one only calls
/// `seen` with "Component.Event → Handler". Where the class has code, the name and the
/// event's parameters are checked against it as the program binds them (and a wrong
/// one throws as there); where it has none, each name is added once to `unchecked`.
/// `root` is the form being loaded, made by `formClass.Create`.
THandlerStandIn PreviewHandlers(const TFormClass& formClass, TComponent*& root, std::function<void(const QString&)> seen,
                                QStringList* unchecked);

/// The form class for the root in a lenient load: the one it names, or the plain form
/// in place of a class none of them is.
const TFormClass& FormClassFor(const TComponentNode& root);

/// A lenient load's hooks: a placeholder for each record of an unknown class, and each
/// thing not shown described into `classes` or `properties`, with its place.
TLenientLoad LenientLoad(QStringList* classes, QStringList* properties);

/// What checking a definition found.
struct TDefinitionCheck {
    QStringList Errors;    ///< every error, as "message (line L, column C)…", in the file's order
    QStringList Unchecked; ///< handler names no code could check (a plain form's)
    /// Leniently: the records of classes not found and the properties skipped, as errors read.
    QStringList SkippedClasses, SkippedProperties;
    /// Leniently: the root's class where a plain form took its place, else empty.
    QString RootClass;
    QString RootName;
    /// One line for each of: the root shown as a TForm, what was not shown, the handlers
    /// no code checked; empty when there is nothing to say.
    QString Note() const;
};

/// Checks the bytes of a definition as the program reads them: decoded, read, and
/// loaded into a fresh form of the class its root names, reporting every error the
/// loader reaches. `lenient`: as the previewer shows any definition, with unknown
/// classes and properties listed as skipped instead of as errors.
TDefinitionCheck CheckDefinition(QByteArrayView bytes, bool lenient = false);
/// The same, for text already decoded.
TDefinitionCheck CheckDefinitionText(QStringView text, bool lenient = false);
