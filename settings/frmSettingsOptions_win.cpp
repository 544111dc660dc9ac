// The settings window's option handlers: each check box's action and stored value, the opacity
// slider, and the hot-region editor's edges.
#include "settings/frmSettings.h"

#include "app/AppState.h"
#include "batch/frmMain.h"
#include "controls/FormRegistry.h"
#include "dialogs/DeleteOption.h"
#include "i18n/Entries.h"
#include "settings/Register.h"
#include "settings/modINI.h"
#include "settings/modRegistry.h"
#include "settings/modTransparenz.h"

#include <string>

namespace {

constexpr const wchar_t* kEdgeKeys[kEdgeCount] = {L"HotRegion Oben", L"HotRegion Links",
                                                  L"HotRegion Rechts", L"HotRegion Unten"};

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
std::wstring ProgramName() { return ProgramPath().stem().wstring(); }

std::wstring ProgramFolderText() { return ProgramFolder().wstring(); }

const wchar_t* BoxText(const CheckBox& box) { return box.Value() == 1 ? L"1" : L"0"; }

} // namespace

void frmSettings::chkFileDel_Click() {
    if (m_chkFileDel.Value() == 1) {
        State().deleteOption = L"1";
        SetDeleteHint(Text(kEntryOriginalsDeleted));
    } else {
        State().deleteOption = L"0";
        SetDeleteHint(Text(kEntryOriginalsKept));
    }
    WriteSetting(L"Delete", BoxText(m_chkFileDel));
}

void frmSettings::chkRegister_Click() {
    const std::wstring folder = ProgramFolderText();
    if (m_chkRegister.Value() == 1) {
        CreateAssociation(L"zyr", folder, ProgramName(), L"ZYR File", folder + L"\\ZYR_icon.ico");
    } else {
        RemoveAssociation(L"zyr");
    }
    WriteSetting(L"Register", BoxText(m_chkRegister));
}

void frmSettings::chkHotRegion_Click() {
    frmMain& dropZone = Forms().Get<frmMain>();
    if (m_chkHotRegion.Value() == 1) {
        dropZone.EnableHotRegionWatch(true);
    } else {
        dropZone.EnableHotRegionWatch(false);
        WriteSetting(L"HotRegion", L"0");
    }
    WriteSetting(L"HotRegion", BoxText(m_chkHotRegion));
}

void frmSettings::chkContextMenue_Click() {
    // Whether the library registered is not known here: the box's state is written either way.
    RegisterLibrary(ProgramFolderText() + L"\\zyr.dll", m_chkContextMenue.Value() == 1);
    WriteSetting(L"ContextMenue", BoxText(m_chkContextMenue));
}

void frmSettings::chkMinimized_Click() { WriteSetting(L"Minimiert", BoxText(m_chkMinimized)); }

void frmSettings::chkFavStart_Click() {
    State().autostartMarker = BoxText(m_chkFavStart);
    WriteSetting(L"Autostart", BoxText(m_chkFavStart));
}

void frmSettings::hsbTransparent_Change() {
    const int value = m_hsbTransparent.Value();
    SetTransparency(Forms().Get<frmMain>().Hwnd(), static_cast<std::uint8_t>(value));
    WriteSetting(L"Transparenz", std::to_wstring(value));
}

void frmSettings::cmdHotRegionSet_Click() {
    m_fraForm.SetVisible(false);
    SetCaption(Text(kEntryHotRegionTitle));
}

void frmSettings::cmdHotRegionOK_Click() {
    m_fraForm.SetVisible(true);
    SetCaption(Text(kEntrySettingsTitle));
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
    const wchar_t* value = nullptr;
    if (caption == Text(kEntryEdgeOff)) {
        ShowEdge(index, true);
        value = L"1";
    } else if (caption == Text(kEntryEdgeOn)) {
        ShowEdge(index, false);
        value = L"0";
    } else {
        return;
    }
    EdgeValue(index) = value;
    WriteSetting(kEdgeKeys[index], value);
}

void ShowHotRegionStatus() {
    frmSettings& settings = Forms().Get<frmSettings>();
    for (const int index : {kEdgeOben, kEdgeUnten, kEdgeLinks, kEdgeRechts}) {
        const std::wstring& value = EdgeValue(index);
        settings.ShowEdge(index, value != L"0" && !value.empty());
    }
}
