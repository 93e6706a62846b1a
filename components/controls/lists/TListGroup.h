#pragma once

#include "core/Enums.h"
#include "core/TypInfo.h"

#include <memory>
#include <vector>

class TListView;

enum TListGroupState {
    lgsNormal,
    lgsHidden,
    lgsCollapsed,
    lgsNoHeader,
    lgsCollapsible,
    lgsFocused,
    lgsSelected,
    lgsSubseted,
    lgsSubSetLinkFocused
};
using TListGroupStateSet = TSet<TListGroupState>;
SHOWCASE_ENUM_TRAITS(TListGroupState)

/// Everything a group shows; the list keeps a copy of each group as handed to it.
struct TListGroupData {
    QString Header;
    QString Footer;
    int GroupID = 0;
    TListGroupStateSet State{lgsNormal};
    TAlignment HeaderAlign = taLeftJustify;
    TAlignment FooterAlign = taLeftJustify;
    QString Subtitle;
    QString TopDescription;
    QString BottomDescription;
    int TitleImage = -1;    ///< of the list's `GroupHeaderImages`
    int ExtendedImage = -1; ///< of the list's `GroupHeaderImages`
    QString SubsetTitle;
    bool operator==(const TListGroupData&) const = default;
};

/// A group of a list view's items: a header area above them and a footer below.
/// Each change hands the list's groups to it again.
class TListGroup : public TPersistent {
    T_CLASS
public:
    TListGroup(TListView* list, int groupID)
        : m_list(list) { m_data.GroupID = groupID; }

    const TListGroupData& Data() const { return m_data; }

    const QString& Header() const { return m_data.Header; }
    void SetHeader(const QString& v) { Set(m_data.Header, v); }
    const QString& Footer() const { return m_data.Footer; }
    void SetFooter(const QString& v) { Set(m_data.Footer, v); }
    /// Unique within the list: a write naming another group's identifier is ignored.
    int GroupID() const { return m_data.GroupID; }
    void SetGroupID(int v);
    TListGroupStateSet State() const { return m_data.State; }
    void SetState(TListGroupStateSet v) { Set(m_data.State, v); }
    TAlignment HeaderAlign() const { return m_data.HeaderAlign; }
    void SetHeaderAlign(TAlignment v) { Set(m_data.HeaderAlign, v); }
    TAlignment FooterAlign() const { return m_data.FooterAlign; }
    void SetFooterAlign(TAlignment v) { Set(m_data.FooterAlign, v); }
    const QString& Subtitle() const { return m_data.Subtitle; }
    void SetSubtitle(const QString& v) { Set(m_data.Subtitle, v); }
    const QString& TopDescription() const { return m_data.TopDescription; }
    void SetTopDescription(const QString& v) { Set(m_data.TopDescription, v); }
    const QString& BottomDescription() const { return m_data.BottomDescription; }
    void SetBottomDescription(const QString& v) { Set(m_data.BottomDescription, v); }
    int TitleImage() const { return m_data.TitleImage; }
    void SetTitleImage(int v) { Set(m_data.TitleImage, v); }
    int ExtendedImage() const { return m_data.ExtendedImage; }
    void SetExtendedImage(int v) { Set(m_data.ExtendedImage, v); }
    const QString& SubsetTitle() const { return m_data.SubsetTitle; }
    void SetSubsetTitle(const QString& v) { Set(m_data.SubsetTitle, v); }

private:
    template <class T>
    void Set(T& field, const T& v)
    {
        if (field == v)
            return;
        field = v;
        Changed();
    }
    void Changed();

    TListView* m_list;
    TListGroupData m_data;
};

/// The groups of a list view, in the order they are shown.
class TListGroups : public TCollection {
    T_CLASS
public:
    explicit TListGroups(TListView* list)
        : m_list(list) {}

    /// A new group takes the smallest identifier from 0 up that no other group has.
    TListGroup* Add() override;
    void Clear() override;
    int Count() const override { return int(m_groups.size()); }
    TListGroup* Items(int index) const { return m_groups.at(size_t(index)).get(); }
    void Delete(int index);
    /// The group of that identifier, or nullptr.
    TListGroup* FindGroupID(int id) const;

private:
    TListView* m_list;
    std::vector<std::unique_ptr<TListGroup>> m_groups;
};
