// The main window: for now a plain hidden top-level window holding the two run lists and the cipher.
#pragma once

#include "controls/Controls.h"
#include "controls/Form.h"
#include "crypto/clsTwofish.h"

#include <cstdint>
#include <memory>

class frmMain final : public Form {
public:
    frmMain();

    // The run lists: paths to decrypt and to encrypt, in the order they were queued.
    ListBox& lstDateienDec();
    ListBox& lstDateienEnc();

    clsTwofish& EncryptTwofish();

    // The runs over the two lists with the run pass phrase; they report their failure themselves.
    void Encrypt();
    void Decrypt();
    // The cipher's Progress event: moves the bar and lets pending events through.
    void EncryptTwofish_Progress(std::int32_t percentage);

    // The desktop's size in pixels, taken at load.
    int DesktopWidth() const { return m_desktopWidth; }
    int DesktopHeight() const { return m_desktopHeight; }

private:
    void OnLoad() override;
    void OnUnload() override;

    ListBox m_lstDateienDec;
    ListBox m_lstDateienEnc;
    std::unique_ptr<clsTwofish> m_encryptTwofish;
    int m_desktopWidth = 0;
    int m_desktopHeight = 0;
};
