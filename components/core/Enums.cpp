/*
 * Builds the name tables through which enumeration values are read from definition text and
 * written back. Each entry expands to an Info() function that creates its table on the first call,
 * so no table depends on the initialization order of other files. The conversions in Published.cpp
 * look names and values up here.
 */
#include "Enums.h"

// Table order matters for sets, since published::SetText writes members in this order: font style
// bits 5 give "[fsBold, fsUnderline]" however the set was first written. It also leaves out a set
// member that has no entry.
SHOWCASE_ENUM_INFO(TAlign, {alNone, "alNone"}, {alTop, "alTop"}, {alBottom, "alBottom"}, {alLeft, "alLeft"},
                   {alRight, "alRight"}, {alClient, "alClient"}, {alCustom, "alCustom"})
SHOWCASE_ENUM_INFO(TAlignment, {taLeftJustify, "taLeftJustify"}, {taRightJustify, "taRightJustify"}, {taCenter, "taCenter"})
SHOWCASE_ENUM_INFO(TVerticalAlignment, {taAlignTop, "taAlignTop"}, {taAlignBottom, "taAlignBottom"},
                   {taVerticalCenter, "taVerticalCenter"})
SHOWCASE_ENUM_INFO(TTextLayout, {tlTop, "tlTop"}, {tlCenter, "tlCenter"}, {tlBottom, "tlBottom"})
SHOWCASE_ENUM_INFO(TFontStyle, {fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"},
                   {fsStrikeOut, "fsStrikeOut"})
SHOWCASE_ENUM_INFO(TFontCharset, {ANSI_CHARSET, "ANSI_CHARSET"}, {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
                   {SYMBOL_CHARSET, "SYMBOL_CHARSET"})
SHOWCASE_ENUM_INFO(TBevelCut, {bvNone, "bvNone"}, {bvLowered, "bvLowered"}, {bvRaised, "bvRaised"}, {bvSpace, "bvSpace"})
SHOWCASE_ENUM_INFO(TPosition, {poDesigned, "poDesigned"}, {poDefault, "poDefault"}, {poDefaultPosOnly, "poDefaultPosOnly"},
                   {poDefaultSizeOnly, "poDefaultSizeOnly"}, {poScreenCenter, "poScreenCenter"},
                   {poDesktopCenter, "poDesktopCenter"}, {poMainFormCenter, "poMainFormCenter"},
                   {poOwnerFormCenter, "poOwnerFormCenter"})
SHOWCASE_ENUM_INFO(TFormBorderStyle, {bsNone, "bsNone"}, {bsSingle, "bsSingle"}, {bsSizeable, "bsSizeable"},
                   {bsDialog, "bsDialog"}, {bsToolWindow, "bsToolWindow"}, {bsSizeToolWin, "bsSizeToolWin"})
SHOWCASE_ENUM_INFO(TWindowState, {wsNormal, "wsNormal"}, {wsMinimized, "wsMinimized"}, {wsMaximized, "wsMaximized"})
SHOWCASE_ENUM_INFO(TGradientDirection, {gdHorizontal, "gdHorizontal"}, {gdVertical, "gdVertical"})
