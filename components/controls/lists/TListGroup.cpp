/*
 * Keeps a list view's groups and tells the list about each effective change. The group's setters
 * end in Changed, which has the list copy all groups again and lay out when the copies differ. The
 * collection owns its groups, so a pointer it returned is valid until that group is deleted or the
 * collection cleared. Add and SetGroupID both search the existing identifiers, which keeps them
 * unique.
 */
#include "TListGroup.h"
#include "TListView.h"
#include "core/Published.h"

SHOWCASE_ENUM_INFO(TListGroupState, {lgsNormal, "lgsNormal"}, {lgsHidden, "lgsHidden"},
                   {lgsCollapsed, "lgsCollapsed"}, {lgsNoHeader, "lgsNoHeader"}, {lgsCollapsible, "lgsCollapsible"},
                   {lgsFocused, "lgsFocused"}, {lgsSelected, "lgsSelected"}, {lgsSubseted, "lgsSubseted"},
                   {lgsSubSetLinkFocused, "lgsSubSetLinkFocused"})

const TClassInfo& TListGroup::StaticClass()
{
    using G = TListGroup;
    static const TClassInfo info = TClassBuilder<G>("TListGroup", nullptr)
                                       .Prop("Header", &G::Header, &G::SetHeader)
                                       .Prop("Footer", &G::Footer, &G::SetFooter)
                                       .Prop("GroupID", &G::GroupID, &G::SetGroupID)
                                       .Prop("State", &G::State, &G::SetState)
                                       .Prop("HeaderAlign", &G::HeaderAlign, &G::SetHeaderAlign)
                                       .Prop("FooterAlign", &G::FooterAlign, &G::SetFooterAlign)
                                       .Prop("Subtitle", &G::Subtitle, &G::SetSubtitle)
                                       .Prop("TopDescription", &G::TopDescription, &G::SetTopDescription)
                                       .Prop("BottomDescription", &G::BottomDescription, &G::SetBottomDescription)
                                       .Prop("TitleImage", &G::TitleImage, &G::SetTitleImage)
                                       .Prop("ExtendedImage", &G::ExtendedImage, &G::SetExtendedImage)
                                       .Prop("SubsetTitle", &G::SubsetTitle, &G::SetSubsetTitle)
                                       .Build();
    return info;
}

void TListGroup::SetGroupID(int v)
{
    if (v == m_data.GroupID || m_list->Groups()->FindGroupID(v))
        return;
    m_data.GroupID = v;
    Changed();
}

void TListGroup::Changed()
{
    m_list->GroupsChanged();
}

const TClassInfo& TListGroups::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TListGroups>("TListGroups", nullptr).Build();
    return info;
}

TListGroup* TListGroups::Add()
{
    // Gaps are filled first: with 0, 1 and 3 taken the search stops at 2. It ends after at most
    // Count() + 1 tries, since the groups cannot hold more identifiers than there are groups.
    int id = 0;
    while (FindGroupID(id))
        ++id;
    m_groups.push_back(std::make_unique<TListGroup>(m_list, id));
    m_list->GroupsChanged();
    return m_groups.back().get();
}

void TListGroups::Clear()
{
    // An empty collection returns early, so the list does not copy and compare its groups for
    // nothing.
    if (m_groups.empty())
        return;
    m_groups.clear();
    m_list->GroupsChanged();
}

void TListGroups::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Erased before the list is told, because the list copies whatever the collection holds at
    // that moment.
    m_groups.erase(m_groups.begin() + index);
    m_list->GroupsChanged();
}

TListGroup* TListGroups::FindGroupID(int id) const
{
    for (const auto& g : m_groups)
        if (g->GroupID() == id)
            return g.get();
    return nullptr;
}
