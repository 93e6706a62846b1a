// Writes a form's members from its definition, as the build's one list of them: a class
// `<Root>Members` (the root record's class, e.g. TForm81Members) holding a pointer per
// named record, typed by the record's class, and its field table. The form derives
// from that class. Reads the definition with the program's own reader, so that what
// loads and what is declared cannot differ.
//   formmembers DEFINITION BASE_CLASS BASE_HEADER CLASSES_HEADER OUT.h OUT.cpp
// CLASSES_HEADER declares every class the definition names (for the table's casts).
// Exit code 0 when written, 1 on a definition that does not read, 2 on misuse.

#include "streaming/FormParser.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cstdio>
#include <vector>

namespace {

struct TMember {
    QString Name, ClassName;
};

void Collect(const TComponentNode& node, std::vector<TMember>& out)
{
    for (const TComponentNode& child : node.Children) {
        if (!child.Name.isEmpty())
            out.push_back({child.Name, child.ClassName});
        Collect(child, out);
    }
}

/// Writes `text` only when it differs, so that an unchanged definition rebuilds nothing.
bool WriteIfChanged(const QString& path, const QByteArray& text)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == text)
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    return file.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: formmembers DEFINITION BASE_CLASS BASE_HEADER CLASSES_HEADER OUT.h OUT.cpp\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString base = QString::fromLocal8Bit(argv[2]);
    const QString baseHeader = QString::fromLocal8Bit(argv[3]);
    const QString classesHeader = QString::fromLocal8Bit(argv[4]);
    const QString outHeader = QString::fromLocal8Bit(argv[5]);
    const QString outSource = QString::fromLocal8Bit(argv[6]);
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read: %s\n", argv[1], qPrintable(file.errorString()));
        return 2;
    }
    TComponentNode root;
    try {
        root = ParseForm(DecodeForm(file.readAll()));
    } catch (const EParserError& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(e.Describe()));
        return 1;
    }
    std::vector<TMember> members;
    Collect(root, members);
    QStringList classes;
    for (const TMember& m : members)
        if (!classes.contains(m.ClassName))
            classes << m.ClassName;
    classes.sort();

    const QString cls = root.ClassName + QStringLiteral("Members");
    const QString stamp = QStringLiteral("// Written by formmembers from %1; edit the definition, not this.\n")
                              .arg(QFileInfo(source).fileName());
    QString h = stamp;
    h += QStringLiteral("#pragma once\n\n#include \"%1\"\n\n").arg(baseHeader);
    for (const QString& c : classes)
        h += QStringLiteral("class %1;\n").arg(c);
    h += QStringLiteral("\n/// A member per named component of the definition, null until it is loaded.\n"
                        "class %1 : public %2 {\npublic:\n    using %2::%2;\n\n")
             .arg(cls, base);
    for (const TMember& m : members)
        h += QStringLiteral("    %1* %2 = nullptr;\n").arg(m.ClassName, m.Name);
    h += QStringLiteral("\n    static const TFieldTable& FieldTable();\n};\n");

    QString cpp = stamp;
    cpp += QStringLiteral("#include \"%1\"\n#include \"%2\"\n\n").arg(QFileInfo(outHeader).fileName(), classesHeader);
    cpp += QStringLiteral("const TFieldTable& %1::FieldTable()\n{\n    static const TFieldTable table{\n").arg(cls);
    for (const TMember& m : members)
        cpp += QStringLiteral("        Field(\"%1\", &%2::%1),\n").arg(m.Name, cls);
    cpp += QStringLiteral("    };\n    return table;\n}\n");

    if (!WriteIfChanged(outHeader, h.toUtf8()) || !WriteIfChanged(outSource, cpp.toUtf8())) {
        std::fprintf(stderr, "formmembers: cannot write %s\n", argv[5]);
        return 2;
    }
    return 0;
}
