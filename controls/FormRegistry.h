// The one owner of every form object of the program; a form is created when first asked for.
#pragma once

#include "controls/Form.h"

#include <memory>
#include <vector>

class FormRegistry {
  public:
    // The object only: its window loads when it is touched.
    template <class T> T& Get() {
        for (const auto& form : m_forms) {
            if (auto* found = dynamic_cast<T*>(form.get())) {
                return *found;
            }
        }
        m_forms.push_back(std::make_unique<T>());
        return static_cast<T&>(*m_forms.back());
    }

    // Unloads every loaded window, the most recently created first.
    void UnloadAll();

    // Unloads every loaded window that `owner` owns. The platform would destroy them with their
    // owner, and a window destroyed that way skips its unload step.
    void UnloadOwnedBy(HWND owner);

    // Whether a window other than this one is loaded.
    bool AnyLoadedBesides(HWND window) const;

  private:
    std::vector<std::unique_ptr<Form>> m_forms;
};

FormRegistry& Forms();
