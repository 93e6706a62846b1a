/*
 * Declares the shared enumerations and links each to a run-time name table. The enumerations are
 * unscoped, so their enumerators share the surrounding scope and rely on prefixes to stay
 * distinct. SHOWCASE_ENUM_TRAITS declares the lookup here, and SHOWCASE_ENUM_INFO defines it in
 * Enums.cpp; a new enumerator needs an entry there to be known by name.
 */
#pragma once

#include "TypInfo.h"

// Enumerations shared by many controls, each with its name table.

enum TAlign { alNone,
              alTop,
              alBottom,
              alLeft,
              alRight,
              alClient,
              alCustom };
// The values do not run from left to right: taRightJustify is 1 and taCenter is 2.
enum TAlignment { taLeftJustify,
                  taRightJustify,
                  taCenter };
enum TVerticalAlignment { taAlignTop,
                          taAlignBottom,
                          taVerticalCenter };
// Not interchangeable with TVerticalAlignment by cast: value 1 is the centre here but the bottom
// there.
enum TTextLayout { tlTop,
                   tlCenter,
                   tlBottom };
// published::SetFrom uses these values as bit numbers, so they must stay within 0 to 31;
// fsStrikeOut is 3 and becomes bit value 8.
enum TFontStyle { fsBold,
                  fsItalic,
                  fsUnderline,
                  fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
// The explicit values match the Windows constants of the same names, so the listing order has no
// effect on them.
enum TFontCharset { DEFAULT_CHARSET = 1,
                    ANSI_CHARSET = 0,
                    SYMBOL_CHARSET = 2 };
enum TBevelCut { bvNone,
                 bvLowered,
                 bvRaised,
                 bvSpace };
enum TPosition { poDesigned,
                 poDefault,
                 poDefaultPosOnly,
                 poDefaultSizeOnly,
                 poScreenCenter,
                 poDesktopCenter,
                 poMainFormCenter,
                 poOwnerFormCenter };
enum TFormBorderStyle { bsNone,
                        bsSingle,
                        bsSizeable,
                        bsDialog,
                        bsToolWindow,
                        bsSizeToolWin };
enum TWindowState { wsNormal,
                    wsMinimized,
                    wsMaximized };
enum TGradientDirection { gdHorizontal,
                          gdVertical };

#define SHOWCASE_ENUM_TRAITS(E)         \
    template <>                         \
    struct TEnumTraits<E> {             \
        static const TEnumInfo& Info(); \
    };

/// Defines the name table declared by SHOWCASE_ENUM_TRAITS, in the enumeration's .cpp:
/// `SHOWCASE_ENUM_INFO(TAlign, {alNone, "alNone"}, ...)`.
#define SHOWCASE_ENUM_INFO(E, ...)                      \
    const TEnumInfo& TEnumTraits<E>::Info()             \
    {                                                   \
        static const TEnumInfo info{#E, {__VA_ARGS__}}; \
        return info;                                    \
    }

SHOWCASE_ENUM_TRAITS(TAlign)
SHOWCASE_ENUM_TRAITS(TAlignment)
SHOWCASE_ENUM_TRAITS(TVerticalAlignment)
SHOWCASE_ENUM_TRAITS(TTextLayout)
SHOWCASE_ENUM_TRAITS(TFontStyle)
SHOWCASE_ENUM_TRAITS(TFontCharset)
SHOWCASE_ENUM_TRAITS(TBevelCut)
SHOWCASE_ENUM_TRAITS(TPosition)
SHOWCASE_ENUM_TRAITS(TFormBorderStyle)
SHOWCASE_ENUM_TRAITS(TWindowState)
SHOWCASE_ENUM_TRAITS(TGradientDirection)
