/*
 * Turns an alignment into a Qt flag or a start offset, the offset being derived from the flag.
 */
#include "Alignment.h"

Qt::Alignment HorizontalAlignment(TAlignment a)
{
    switch (a) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

int AlignedStart(TAlignment a, int space, int length, int margin)
{
    const Qt::Alignment flag = HorizontalAlignment(a);
    // Space 100, length 30 and margin 4 start at 66 on the right, 35 centred.
    if (flag & Qt::AlignRight)
        return space - margin - length;
    if (flag & Qt::AlignHCenter)
        return (space - length) / 2;
    return margin;
}
