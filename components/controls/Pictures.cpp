#include "Pictures.h"

#include <iterator>

// The XPM files are C source: each declares `static const char* NAME[]`.
#include "resources/imagelist/clear.xpm"
#include "resources/imagelist/document-check.xpm"
#include "resources/imagelist/house.xpm"
#include "resources/imagelist/house-large.xpm"
#include "resources/imagelist/plug.xpm"
#include "resources/imagelist/portrait-0.xpm"
#include "resources/imagelist/portrait-1.xpm"
#include "resources/imagelist/portrait-2.xpm"
#include "resources/imagelist/portrait-3.xpm"
#include "resources/imagelist/portrait-4.xpm"
#include "resources/imagelist/portrait-5.xpm"
#include "resources/imagelist/search.xpm"

const char* const* FindPicture(QStringView name)
{
    static const struct {
        QStringView Name;
        const char* const* Data;
    } pictures[] = {
        {u"clear", clear},
        {u"document-check", document_check},
        {u"house", house},
        {u"house-large", house_large},
        {u"plug", plug},
        {u"portrait-0", portrait_0},
        {u"portrait-1", portrait_1},
        {u"portrait-2", portrait_2},
        {u"portrait-3", portrait_3},
        {u"portrait-4", portrait_4},
        {u"portrait-5", portrait_5},
        {u"search", search},
    };
    for (const auto& p : pictures)
        if (p.Name == name)
            return p.Data;
    return nullptr;
}
