#include "Definitions.h"

#include "Placeholder.h"
#include "mainform/MainForm.h"
#include "streaming/ClassRegistry.h"
#include "streaming/FormParser.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// TFormClass keeps its field table by reference, so the plain form needs an empty table that lives
// as long as the class list does.
const TFieldTable& NoFields()
{
    static const TFieldTable none;
    return none;
}

const std::vector<TFormClass>& Classes()
{
    // The plain TForm has to stay first, since FormClassFor falls back to the front entry. Its
    // null handler table is what makes PreviewHandlers record names as unchecked instead of
    // looking them up.
    static const std::vector<TFormClass> classes{
        {TForm::StaticClass(), []() -> TForm* { return new TForm(nullptr); }, NoFields(), nullptr},
        {TForm81::StaticClass(), []() -> TForm* { return new TForm81(nullptr, TNoDefinition{}); },
         TForm81::FieldTable(), &TForm81::HandlerTable()},
    };
    return classes;
}

} // namespace

bool ReadDefinitionFile(const QString& path, QByteArray& contents, QString& error, qint64 limit)
{
    contents.clear();
    error.clear();
    // Opened without waiting, and checked on the descriptor: a pipe put in the file's
    // place between a check and the open would otherwise block the reading.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    bool ok = false;
    // Shifting by 20 turns bytes into MiB, so the default limit of 16 << 20 is reported as 16.
    const QString tooLarge = QCoreApplication::translate("formview", "larger than %1 MiB; not a definition").arg(limit >> 20);
    if (::fstat(fd, &st) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
        error = QCoreApplication::translate("formview", "not a regular file");
    } else if (st.st_size > limit) {
        error = tooLarge;
    } else {
        // The reported size is only a starting guess for the buffer; the loop decides where the
        // contents really end.
        contents.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        ok = true;
        // Read to the end or the limit: the file may grow while it is read.
        for (;;) {
            // A full buffer doesn't prove the end of the file; only a read of zero bytes does. The
            // buffer may grow to one byte past the limit, and filling that byte shows the file is
            // too large. With a limit of 100, a 100-byte file fills the buffer, which grows to
            // 101; the next read returns 0 and the file is accepted.
            if (got == contents.size()) {
                if (contents.size() > limit) {
                    error = tooLarge;
                    ok = false;
                    break;
                }
                contents.resize(std::min<qsizetype>(contents.size() + 65536, limit + 1));
            }
            const ssize_t n = ::read(fd, contents.data() + got, size_t(contents.size() - got));
            // A signal interrupted the read before it delivered anything, so `got` still holds and
            // the read is simply repeated.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = QString::fromLocal8Bit(std::strerror(errno));
                ok = false;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        // Cuts off the part of the buffer that no read filled.
        contents.truncate(got);
    }
    ::close(fd);
    // A failure part way through must not leave the caller with half a definition.
    if (!ok)
        contents.clear();
    return ok;
}

QStringList FormClassNames()
{
    QStringList names;
    for (const TFormClass& c : Classes())
        names << c.Info.Name;
    return names;
}

const TFormClass& FindFormClass(const TComponentNode& root)
{
    for (const TFormClass& c : Classes())
        if (SameName(c.Info.Name, root.ClassName))
            return c;
    throw EReadError(QStringLiteral("Class %1 not found").arg(root.ClassName), root.ClassPos.Line, root.ClassPos.Column,
                     ClosestName(root.ClassName, FormClassNames()));
}

THandlerStandIn PreviewHandlers(const TFormClass& formClass, TComponent*& root, std::function<void(const QString&)> seen,
                                QStringList* unchecked)
{
    const THandlerTable* table = formClass.Handlers;
    // `root` is captured by reference because the form doesn't exist yet when this function is
    // called. The caller's pointer must outlive the returned function and be set before a handler
    // is bound against a table.
    return [table, &root, seen = std::move(seen), unchecked](const TPropInfo& event, const QString& component,
                                                             const QString& path, const QString& handler) {
        const QString line = QStringLiteral("%1.%2 \u2192 %3").arg(component, path, handler);
        // Made by the event itself, so the type held in the std::any can be compared below with
        // that of the real handler.
        std::any standIn = event.StandIn([seen, line](TObject*) { seen(line); });
        if (!table) {
            // A handler shared by several events is listed once, even if its name is cased
            // differently.
            if (unchecked && !unchecked->contains(handler, Qt::CaseInsensitive))
                unchecked->append(handler);
            return standIn;
        }
        // As the loader binds the real code: the same refusals, in the same words.
        for (const THandlerEntry& h : *table) {
            if (SameName(h.Name, handler)) {
                // The real handler is bound only to learn its type; the result is dropped without
                // being called.
                if (h.Bind(*root).type() != standIn.type())
                    InvalidPropertyValue(QStringLiteral("a handler with the event's parameters"));
                return standIn;
            }
        }
        // No entry has this name, so the known names are gathered to find the closest one for the
        // error.
        QStringList names;
        for (const THandlerEntry& h : *table)
            names << h.Name;
        InvalidPropertyValue(ClosestName(handler, names));
    };
}

const TFormClass& FormClassFor(const TComponentNode& root)
{
    for (const TFormClass& c : Classes())
        if (SameName(c.Info.Name, root.ClassName))
            return c;
    // An unknown class gives no error here; a caller notices the replacement by comparing names,
    // as CheckDefinitionText does.
    return Classes().front();
}

TLenientLoad LenientLoad(QStringList* classes, QStringList* properties)
{
    // The rows object is created once per call and shared by every placeholder these hooks make.
    // Both list pointers are kept and used without a null check, so the lists must outlive the
    // load.
    return {[rows = std::make_shared<TPlaceholderRows>()](TComponent& root, const TComponentNode& record) -> TComponent* {
                return new TPlaceholder(&root, record, rows);
            },
            [classes, properties](const EReadError& skipped, bool record) {
                (record ? classes : properties)->append(skipped.Describe());
            }};
}

QString TDefinitionCheck::Note() const
{
    QStringList lines;
    if (!RootClass.isEmpty())
        lines << QCoreApplication::translate("formview", "%1 is a %2, not a class of this component set: shown as a TForm").arg(RootName, RootClass);
    // Both counts appear as soon as either list has an entry: one skipped class and no skipped
    // property reads "1 record of a class not found and 0 properties not published".
    if (!SkippedClasses.isEmpty() || !SkippedProperties.isEmpty())
        lines << QCoreApplication::translate("formview", "Not shown: %1 and %2, listed in the inspector")
                     .arg(SkippedClasses.size() == 1 ? QCoreApplication::translate("formview", "1 record of a class not found")
                                                     : QCoreApplication::translate("formview", "%1 records of classes not found").arg(SkippedClasses.size()),
                          SkippedProperties.size() == 1 ? QCoreApplication::translate("formview", "1 property not published")
                                                        : QCoreApplication::translate("formview", "%1 properties not published").arg(SkippedProperties.size()));
    if (!Unchecked.isEmpty())
        lines << QCoreApplication::translate("formview", "Handlers not checked, as a TForm has no code: %1").arg(Unchecked.join(QStringLiteral(", ")));
    return lines.join(u'\n');
}

TDefinitionCheck CheckDefinition(QByteArrayView bytes, bool lenient)
{
    QString text;
    try {
        text = DecodeForm(bytes);
    } catch (const EReadError& e) {
        // Without decoded text there is nothing to load, so this is the only error reported.
        TDefinitionCheck check;
        check.Errors << e.Describe();
        return check;
    }
    return CheckDefinitionText(text, lenient);
}

TDefinitionCheck CheckDefinitionText(QStringView text, bool lenient)
{
    TDefinitionCheck check;
    const TFormClass* formClass = nullptr;
    try {
        // Parsed here only to choose the form class and note the root's names; CheckForm receives
        // the text itself.
        const TComponentNode node = ParseForm(text);
        formClass = lenient ? &FormClassFor(node) : &FindFormClass(node);
        // True only in a lenient check, as FindFormClass either returns a class of the same name
        // or throws.
        if (!SameName(formClass->Info.Name, node.ClassName)) {
            check.RootClass = node.ClassName;
            check.RootName = node.Name;
        }
    } catch (const EReadError& e) {
        check.Errors << e.Describe();
        return check;
    }
    TComponent* root = nullptr;
    const THandlerStandIn standIn = PreviewHandlers(
        *formClass, root, [](const QString&) {}, &check.Unchecked);
    // Passed on only for a lenient check, so a strict one leaves both skipped lists empty.
    const TLenientLoad skip = LenientLoad(&check.SkippedClasses, &check.SkippedProperties);
    check.Errors = CheckForm(
        text, [&] { return root = formClass->Create(); }, {}, formClass->Fields, standIn, lenient ? &skip : nullptr);
    return check;
}
