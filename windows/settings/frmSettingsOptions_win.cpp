// The settings window's option handlers: each check box's action and stored value, the opacity
// slider, and the hot-region editor's edges.
#include "windows/settings/frmSettings.h"

#include "base/FormRegistry.h"
#include "core/i18n/Entries.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/services/Register.h"
#include "parts/services/modRegistry.h"
#include "parts/services/modTransparenz.h"

#include <string>

namespace {

constexpr Setting kEdgeSettings[kEdgeCount] = {Setting::HotRegionOben, Setting::HotRegionLinks,
                                               Setting::HotRegionRechts, Setting::HotRegionUnten};

std::wstring& EdgeValue(int index) {
    HotRegionEdges& edges = State().hotRegionEdges;
    switch (index) {
    case kEdgeOben:
        return edges.oben;
    case kEdgeLinks:
        return edges.links;
    case kEdgeRechts:
        return edges.rechts;
    default:
        return edges.unten;
    }
}

// The executable's name without its extension ("ZYR" unless renamed).
std::wstring ProgramName() {
    return ProgramPath().stem().wstring();
}

std::wstring ProgramFolderText() {
    return ProgramFolder().wstring();
}

bool Ticked(const CheckBox& box) {
    return box.Value() == 1;
}

} // namespace

void frmSettings::chkFileDel_Click() {
    if (Ticked(m_chkFileDel)) {
        State().deleteOption = StoredFlag::On;
        if (links.setDeleteHint) {
            links.setDeleteHint(Text(kEntryOriginalsDeleted));
        }
    } else {
        State().deleteOption = StoredFlag::Off;
        if (links.setDeleteHint) {
            links.setDeleteHint(Text(kEntryOriginalsKept));
        }
    }
    WriteFlag(Setting::Delete, Ticked(m_chkFileDel));
}

void frmSettings::chkRegister_Click() {
    const std::wstring folder = ProgramFolderText();
    if (Ticked(m_chkRegister)) {
        CreateAssociation(L"zyr", folder, ProgramName(), L"ZYR File", folder + L"\\ZYR_icon.ico");
    } else {
        RemoveAssociation(L"zyr");
    }
    WriteFlag(Setting::Register, Ticked(m_chkRegister));
}

void frmSettings::chkHotRegion_Click() {
    const auto enableWatch = [this](bool enabled) {
        if (links.enableHotRegionWatch) {
            links.enableHotRegionWatch(enabled);
        }
    };
    if (Ticked(m_chkHotRegion)) {
        enableWatch(true);
    } else {
        enableWatch(false);
        WriteFlag(Setting::HotRegion, false);
    }
    WriteFlag(Setting::HotRegion, Ticked(m_chkHotRegion));
}

void frmSettings::chkContextMenue_Click() {
    // Whether the library registered is not known here: the box's state is written either way.
    RegisterLibraries(ProgramFolderText(), Ticked(m_chkContextMenue));
    WriteFlag(Setting::ContextMenue, Ticked(m_chkContextMenue));
}

void frmSettings::chkMinimized_Click() {
    WriteFlag(Setting::Minimiert, Ticked(m_chkMinimized));
}

void frmSettings::chkFavStart_Click() {
    State().autostartMarker = Ticked(m_chkFavStart);
    WriteFlag(Setting::Autostart, Ticked(m_chkFavStart));
}

void frmSettings::hsbTransparent_Change() {
    const int value = m_hsbTransparent.Value();
    if (links.dropZone) {
        SetTransparency(links.dropZone(), static_cast<std::uint8_t>(value));
    }
    WriteNumber(Setting::Transparenz, value);
}

void frmSettings::cmdHotRegionSet_Click() {
    m_fraForm.SetVisible(false);
    SetCaption(Text(kEntryHotRegionTitle));
    UseHotRegionKeys();
    // The focus was on the button of the page now hidden.
    if (::GetActiveWindow() == Hwnd()) {
        FocusFirstControl();
    }
}

void frmSettings::cmdHotRegionOK_Click() {
    m_fraForm.SetVisible(true);
    SetCaption(Text(kEntrySettingsTitle));
    UseOptionsKeys();
    if (::GetActiveWindow() == Hwnd()) {
        ::SetFocus(m_cmdHotRegionSet.Hwnd());
    }
}

void frmSettings::ShowEdge(int index, bool hot) {
    Load();
    m_lblStatus[static_cast<std::size_t>(index)].SetText(Text(hot ? kEntryEdgeOn : kEntryEdgeOff));
    m_linie[static_cast<std::size_t>(index)].color = hot ? kEdgeHot : kEdgeNotHot;
    ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void frmSettings::lblStatus_Click(int index) {
    // Without a language both entries are empty: every caption then equals kEntryEdgeOff and
    // the edge can only be switched on.
    const std::wstring caption = m_lblStatus[static_cast<std::size_t>(index)].Text();
    bool hot = false;
    if (caption == Text(kEntryEdgeOff)) {
        ShowEdge(index, true);
        hot = true;
    } else if (caption == Text(kEntryEdgeOn)) {
        ShowEdge(index, false);
    } else {
        return;
    }
    EdgeValue(index) = FlagText(hot);
    WriteFlag(kEdgeSettings[index], hot);
}

void ShowHotRegionStatus() {
    frmSettings& settings = Forms().Get<frmSettings>();
    for (const int index : {kEdgeOben, kEdgeUnten, kEdgeLinks, kEdgeRechts}) {
        const std::wstring& value = EdgeValue(index);
        settings.ShowEdge(index, value != L"0" && !value.empty());
    }
}
