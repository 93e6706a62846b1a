/*
 * Answers name questions for the run-time type tables: enumeration names to values and back,
 * properties along the chain of parent classes, and the closest known name for a misspelt one.
 * Lookups scan in table order and the first match wins; a miss gives an empty result or null
 * instead of throwing. Suggest passes its names to ClosestName, which ranks them by EditDistance.
 */
#include "Published.h"
#include "TComponent.h"

#include <algorithm>
#include <cstdlib>

std::optional<std::int64_t> TEnumInfo::ValueOf(QStringView name) const
{
    for (const Entry& e : Entries)
        if (name.compare(QLatin1String(e.Name), Qt::CaseInsensitive) == 0)
            return e.Value;
    return std::nullopt;
}

QString TEnumInfo::NameOf(std::int64_t value) const
{
    for (const Entry& e : Entries)
        if (e.Value == value)
            return QString::fromLatin1(e.Name);
    return {};
}

QString TEnumInfo::Suggest(QStringView name) const
{
    QStringList names;
    for (const Entry& e : Entries)
        names << QString::fromLatin1(e.Name);
    return ClosestName(name, names);
}

const TPropInfo* TClassInfo::FindProp(QStringView name) const
{
    // The search goes from the class itself to its ancestors, so a property declared again in a
    // descendant hides the inherited one.
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const TPropInfo& p : c->Props)
            if (SameName(name, p.Name))
                return &p;
    return nullptr;
}

QStringList TClassInfo::AllPropNames() const
{
    QStringList names;
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const TPropInfo& p : c->Props)
            names << p.Name;
    return names;
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const
{
    // Compared by address, which relies on one TClassInfo per class; a class counts as inheriting
    // from itself.
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c == &other)
            return true;
    return false;
}

QString TObject::ClassName() const
{
    return ClassType().Name;
}

void InvalidPropertyValue(QString hint)
{
    throw EInvalidValue(std::move(hint));
}

namespace {

int EditDistance(QStringView a, QStringView b)
{
    // One row of the distance table is enough: before pass i, row[j] is the distance from the
    // first i - 1 letters of `a` to the first j of `b`.
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, since the next column needs it as its diagonal.
            const int above = row[size_t(j)];
            const bool same = a[i - 1].toLower() == b[j - 1].toLower();
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace

QString ClosestName(QStringView name, const QStringList& candidates)
{
    // A third of the name's length catches transpositions and dropped letters in
    // long handler names without offering unrelated short names.
    const int limit = std::max<int>(2, int(name.size()) / 3);
    // No real name is this long; the search's cost grows with the square of it.
    if (name.size() > 255)
        return {};
    QString best;
    // One past the limit, so that a distance equal to the limit still passes the strict test
    // below: 12 letters allow 4 edits, not 5. On a tie the earlier candidate stays.
    int bestDistance = limit + 1;
    for (const QString& c : candidates) {
        // The lengths alone put it out of reach: no need to compare the letters.
        if (std::abs(c.size() - name.size()) >= bestDistance || c.size() > 255)
            continue;
        const int d = EditDistance(name, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}
