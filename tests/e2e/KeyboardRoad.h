// What the keyboard tests share: a program folder of their own, ZYR.exe started in it, and the
// moves a keyboard user makes through its windows, each one typed and then waited for.
#pragma once

#include "ProgramFolder.h"
#include "ZyrProcess.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

inline constexpr const wchar_t* kDropZoneClass = L"ZYR.frmMain";
inline constexpr const wchar_t* kEncryptClass = L"ZYR.frmKey";
inline constexpr const wchar_t* kDecryptClass = L"ZYR.frmKeyDirect";
inline constexpr const wchar_t* kSettingsClass = L"ZYR.frmSettings";
inline constexpr const wchar_t* kFavouritesClass = L"ZYR.frmFavoriten";
inline constexpr const wchar_t* kProgressClass = L"ZYR.frmProgress";
inline constexpr const wchar_t* kChooserClass = L"ZYR.frmSpracheinstellung";
inline constexpr const wchar_t* kMessageBoxClass = L"#32770";
inline constexpr const wchar_t* kMenuClass = L"#32768";

// The drop zone's menu entries from the top, separators left out (windows/dropzone/mnuKontext.cpp).
enum class MenuEntry { Settings, Favourites, DecryptFavourites, EncryptFavourites, About, Exit };

// A key such as F10, with the modifier held around it (0 for none) and its name for messages.
struct KeyChord {
    WORD key;
    WORD modifier;
    const char* name;
};

class KeyboardRoad : public ::testing::Test {
  protected:
    KeyboardRoad();

    ProgramFolder& Folder() { return m_folder; }
    // Starts ZYR.exe with this argument text; the test ends it, or it is stopped at the end.
    RunningProgram& Start(const std::wstring& argumentText);
    RunningProgram& Program() { return *m_program; }

    // The shown window of the class once it is in front and holds the keys; null, and a failure
    // that says where the keys go instead, when it did not come to.
    HWND Foreground(const wchar_t* className);
    // The settings value as another program reads ZYR.ini.
    std::wstring Setting(const wchar_t* key) const;

    // Brings the drop zone to the front. A person clicks it; the test, which clicks nothing,
    // activates it through the platform once (SetForegroundWindow) when it is not in front.
    HWND ActivateDropZone();
    // The drop zone in front, the chord opens its menu; true once the menu is shown.
    bool OpenMenu(const KeyChord& chord);
    // Opens the menu with Shift+F10 and picks the entry with Home, the down arrow and Enter.
    bool Choose(MenuEntry entry);

    // The encryption dialog in front with the focus in its first field: the pass phrase, the key
    // that moves on to the repetition field, the pass phrase again and Enter.
    void EncryptWith(HWND dialog, const std::wstring& passPhrase, WORD toRepetition = VK_TAB);
    // The program ends by itself; its exit code is 0.
    void ExpectEnd();

  private:
    ProgramFolder m_folder;
    std::unique_ptr<RunningProgram> m_program;
};

// Control ids the windows give their controls, beside those in ZyrProcess.h.
inline constexpr int kChkFileDelId = 110;
inline constexpr int kCmdSettingsOkId = 119;
inline constexpr int kLstFavouritesId = 101;
