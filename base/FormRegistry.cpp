// The process's registry of forms.
#include "base/FormRegistry.h"

void FormRegistry::UnloadAll() {
    // By index: an unload step may ask for another form, which appends to the list.
    for (std::size_t i = m_forms.size(); i > 0; --i) {
        m_forms[i - 1]->Unload();
    }
}

void FormRegistry::UnloadOwnedBy(HWND owner) {
    for (std::size_t i = m_forms.size(); i > 0; --i) {
        Form& form = *m_forms[i - 1];
        if (form.IsLoaded() && ::GetWindow(form.Hwnd(), GW_OWNER) == owner) {
            form.Unload();
        }
    }
}

bool FormRegistry::AnyLoadedBesides(HWND window) const {
    for (const auto& form : m_forms) {
        if (form->IsLoaded() && form->Hwnd() != window) {
            return true;
        }
    }
    return false;
}

FormRegistry& Forms() {
    static FormRegistry registry;
    return registry;
}
