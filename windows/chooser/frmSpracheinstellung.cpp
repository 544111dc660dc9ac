// The language chooser's load checks, activation, list click, confirm button and unload.
#include "windows/chooser/frmSpracheinstellung.h"

#include "base/MessageBox.h"
#include "base/Twips.h"
#include "base/WindowClass.h"
#include "core/common/Error.h"
#include "core/common/LastError.h"
#include "core/common/PathText.h"
#include "core/i18n/Entries.h"
#include "core/i18n/FindFiles.h"
#include "core/i18n/modSprache.h"
#include "core/settings/modINI.h"
#include "core/state/AppState.h"
#include "parts/controls/TahomaFont.h"

namespace {

constexpr int kIdFrame = 100;
constexpr int kIdCboSprachen = 101;
constexpr int kIdCmdSpracheSet = 102;

// A fixed dialog border without any box on the caption.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
// The controls are laid out for this inside size: the button sits centred and the frame's margins
// are even only within it, and as an outer size it would cut the button off below the caption.
constexpr Place kClientSize{0, 0, 3000, 1620};
constexpr Place kFramePlace{173, 80, 2660, 820};
// The list sits inside the frame; it is the window's child so its notifications reach the window.
constexpr Place kListPlace{173 + 195, 80 + 300, 2295, 315};
constexpr Place kButtonPlace{1073, 1080, 855, 375};

// No language is known yet when these show, hence German and English together.
constexpr const wchar_t* kRootTitle = L"Achtung / Caution";
constexpr const wchar_t* kRootText =
    L"Du versuchst das Programm vom Root eines Laufwerks auszuf\u00fchren das ist nicht "
    L"erlaubt!\r\n"
    L"You're trying to start the program from the root of a device, this is not allowed!";
constexpr const wchar_t* kNoLanguageTitle = L"Achtung / Warning";
constexpr const wchar_t* kNoLanguageText =
    L"Es wurde keine Sprachdatei gefunden\r\nNo valid Language File was found";
constexpr const wchar_t* kInvalidTitle = L"Achtung / Caution";
constexpr const wchar_t* kInvalidText =
    L"Du hast versucht eine ung\u00fcltige Sprachdatei auszuw\u00e4hlen!\r\n"
    L"You tried to select a invalid language file!";

// A reader hears the window by its caption. That is blank until a language is known, and the
// chooser shows before one is: then by the word for it in the language picked, or by its name.
AccessibleFacts ChooserFacts(HWND window, HWND list) {
    std::wstring name = NameFromText(window);
    if (name.empty()) {
        name = Text(kEntryLanguage);
    }
    if (name.empty()) {
        name = NameFromText(list);
    }
    return AccessibleFacts{.name = name, .role = ROLE_SYSTEM_DIALOG};
}

} // namespace

frmSpracheinstellung::frmSpracheinstellung()
    : Form(FormClass{L"ZYR.frmSpracheinstellung", kStyle, kExStyle, kClientSize.width,
                     kClientSize.height}),
      m_folder(ProgramFolder()) {
    // Set once: confirming on a first start unloads and reloads this window from inside the
    // handler, which must not be replaced while it runs.
    m_cmdSpracheSet.onClick = [this] { cmdSpracheSet_Click(); };
}

std::vector<TextRow> frmSpracheinstellung::TextRows() {
    return {{WindowTextPlace(Hwnd()), kEntryLanguage}};
}

void frmSpracheinstellung::SetTexts() {
    ApplyTextRows(TextRows());
}

void frmSpracheinstellung::SetLanguageFolder(std::filesystem::path folder) {
    m_folder = std::move(folder);
}

void frmSpracheinstellung::OnLoad() {
    SetCaption(L" ");
    m_font = TahomaFont(8.25, false);
    m_buttonFont = TahomaFont(9, false);
    m_frmSprachen.reset(::CreateWindowExW(
        0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, TwipsToPixelsX(kFramePlace.left),
        TwipsToPixelsY(kFramePlace.top), TwipsToPixelsX(kFramePlace.width),
        TwipsToPixelsY(kFramePlace.height), Hwnd(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdFrame)), ProgramInstance(), nullptr));
    if (!m_frmSprachen) {
        ThrowLastError("frmSpracheinstellung.Form_Load");
    }
    m_cboSprachen.Create(Hwnd(), kIdCboSprachen, kListPlace);
    m_cboSprachen.onClick = [this] { cboSprachen_Click(); };
    m_reader.Attach(Hwnd(), [this] { return ChooserFacts(Hwnd(), m_cboSprachen.Hwnd()); });
    ::SetWindowPos(m_cboSprachen.Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_cmdSpracheSet.Create(Hwnd(), kIdCmdSpracheSet, kButtonPlace);
    m_cmdSpracheSet.SetFont(m_buttonFont.get());
    m_cmdSpracheSet.SetCaption(L"OK");
    for (HWND child : {m_frmSprachen.get(), m_cboSprachen.Hwnd()}) {
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
    }

    SetTabOrder({m_cboSprachen.Hwnd(), m_cmdSpracheSet.Hwnd()});
    SetDefaultButton(m_cmdSpracheSet.Hwnd());
    FitClientArea();
    if (onApplyTexts) {
        onApplyTexts();
    }
    CentreOnScreen();

    if (m_folder.wstring().size() <= 3) {
        ShowMessage(kRootText, kRootTitle, MessageIcon::Error);
        EndProgram();
        return;
    }
    std::vector<std::wstring> files;
    const auto found = FindFiles(m_folder.wstring(), files, L"*.lng", 0, false);
    // A folder that cannot be listed offers no language either.
    if (!found || *found == 0) {
        ShowMessage(kNoLanguageText, kNoLanguageTitle, MessageIcon::Error);
        EndProgram();
        return;
    }
    for (const std::wstring& file : files) {
        m_cboSprachen.AddItem(StripExtension(GetFileName(file)));
    }
}

void frmSpracheinstellung::FitClientArea() {
    RECT outer{0, 0, TwipsToPixelsX(kClientSize.width), TwipsToPixelsY(kClientSize.height)};
    if (::AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle)) {
        ::SetWindowPos(Hwnd(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void frmSpracheinstellung::EndProgram() {
    if (onEndProgram) {
        onEndProgram();
    } else {
        ::ExitProcess(0);
    }
}

void frmSpracheinstellung::OnUnload() {
    WriteText(Setting::Sprache, State().languageName);
    // The frame is a child of the window and goes with it.
    m_frmSprachen.release();
}

LRESULT frmSpracheinstellung::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        Form_Activate();
    }
    // The confirm button is the only way out (Alt+F4 included): closed on a first start, the
    // program would go on without any window to reach it.
    if (message == WM_CLOSE) {
        return 0;
    }
    return Form::OnMessage(message, wParam, lParam);
}

void frmSpracheinstellung::Form_Activate() {
    if (Text(kEntryLanguage).empty()) {
        SetCaption(L" ");
    }
    State().languageName = ReadText(Setting::Sprache);
    int index = 0;
    if (!State().languageName.empty()) {
        const LRESULT found =
            ::SendMessageW(m_cboSprachen.Hwnd(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(State().languageName.c_str()));
        // A stored language whose file is gone: offer the first one found instead.
        index = found == CB_ERR ? 0 : static_cast<int>(found);
    }
    Select(index);
}

void frmSpracheinstellung::Select(int index) {
    if (index >= m_cboSprachen.Count()) {
        return;
    }
    ::SendMessageW(m_cboSprachen.Hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Selecting by code raises no notification; the click handler runs all the same.
    cboSprachen_Click();
}

void frmSpracheinstellung::cboSprachen_Click() {
    const LRESULT selected = ::SendMessageW(m_cboSprachen.Hwnd(), CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) {
        return;
    }
    State().languageName = m_cboSprachen.Item(static_cast<int>(selected));
    LoadLanguage(State().texts, m_folder / (State().languageName + L".lng"));
}

void frmSpracheinstellung::cmdSpracheSet_Click() {
    if (!IsValidLanguage(State().texts)) {
        ShowMessage(kInvalidText, kInvalidTitle, MessageIcon::Error);
        return;
    }
    if (onDetachMenuDrawing) {
        onDetachMenuDrawing();
    }
    if (State().firstStart == 1) {
        Unload();
        if (onFirstStartConfirmed) {
            onFirstStartConfirmed();
        }
    }
    if (State().firstStart != 0) {
        return;
    }
    if (onLanguageConfirmed) {
        onLanguageConfirmed();
    }
    Unload();
}
