// When zyr.dll may be unloaded: the module count kept by its objects and by LockServer, its fall
// to zero only once an object has let go of everything, and reference counts under several threads.
#include "DropDataObject.h"
#include "ShellExtension.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include <shlobj.h>
#include <windows.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace {

constexpr int kThreads = 8;

// Starts the work on every thread at the same moment, so counts kept without interlocking lose
// updates; returns when all have finished.
void OnSeveralThreads(const std::function<void(int thread)>& work) {
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&start, &work, i] {
            start.arrive_and_wait();
            work(i);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// The references an object holds now, read without changing them.
ULONG References(IUnknown* object) {
    const ULONG count = object->AddRef() - 1;
    object->Release();
    return count;
}

class Lifetime : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    }
    void TearDown() override { ::CoUninitialize(); }

    ComPtr<IClassFactory> Factory() const {
        ComPtr<IClassFactory> factory;
        EXPECT_EQ(S_OK, m_library.GetClassObject(kHandlerClassId, IID_IClassFactory,
                                                 reinterpret_cast<void**>(factory.GetAddressOf())));
        return factory;
    }

    template <class Interface> ComPtr<Interface> Handler(REFIID iid) const {
        ComPtr<Interface> handler;
        EXPECT_EQ(S_OK, Factory()->CreateInstance(
                            nullptr, iid, reinterpret_cast<void**>(handler.GetAddressOf())));
        return handler;
    }

    HRESULT CanUnloadNow() const { return m_library.CanUnloadNow(); }

    const TestFolder m_folder{false};
    const ShellExtension m_library{m_folder.Library()};
};

} // namespace

TEST_F(Lifetime, LibraryCanUnloadOnlyWhenNoObjectLives) {
    EXPECT_EQ(S_OK, CanUnloadNow());
    ComPtr<IClassFactory> factory = Factory();
    EXPECT_EQ(S_FALSE, CanUnloadNow());
    ComPtr<IContextMenu> menu;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IContextMenu,
                                            reinterpret_cast<void**>(menu.GetAddressOf())));
    factory.Reset();
    EXPECT_EQ(S_FALSE, CanUnloadNow());
    menu.Reset();
    EXPECT_EQ(S_OK, CanUnloadNow());
}

TEST_F(Lifetime, EachLockKeepsTheLibraryLoadedUntilItIsGivenBack) {
    // The shell locks through one class object and may unlock through another.
    ComPtr<IClassFactory> factory = Factory();
    ASSERT_EQ(S_OK, factory->LockServer(TRUE));
    ASSERT_EQ(S_OK, factory->LockServer(TRUE));
    factory.Reset();
    EXPECT_EQ(S_FALSE, CanUnloadNow());

    factory = Factory();
    EXPECT_EQ(S_OK, factory->LockServer(FALSE));
    factory.Reset();
    EXPECT_EQ(S_FALSE, CanUnloadNow());

    factory = Factory();
    EXPECT_EQ(S_OK, factory->LockServer(FALSE));
    EXPECT_EQ(S_FALSE, CanUnloadNow());
    factory.Reset();
    EXPECT_EQ(S_OK, CanUnloadNow());
}

TEST_F(Lifetime, HandlerKeepsTheLibraryLoadedWhileItGivesBackWhatItHolds) {
    DropDataObject data({m_folder.MakeFile(L"a.txt")});
    std::vector<HRESULT> answersAtLastRelease;
    data.WatchReleases([&](ULONG left) {
        if (left == 0) {
            answersAtLastRelease.push_back(CanUnloadNow());
        }
    });
    {
        const ComPtr<IShellExtInit> init = Handler<IShellExtInit>(IID_IShellExtInit);
        ASSERT_EQ(S_OK, init->Initialize(nullptr, &data, nullptr));
        ComPtr<IContextMenu> menu;
        ASSERT_EQ(S_OK, init.As(&menu));
        const HMENU popup = ::CreatePopupMenu();
        ASSERT_TRUE(SUCCEEDED(menu->QueryContextMenu(popup, 0, 1, 100, CMF_NORMAL)));
        ::DestroyMenu(popup);
    }
    // The handler lets go of the data object as it dies: the library's code is still running then,
    // so it must not yet be free to unload.
    EXPECT_EQ(std::vector<HRESULT>{S_FALSE}, answersAtLastRelease);
    EXPECT_EQ(S_OK, CanUnloadNow());
}

TEST_F(Lifetime, ReferenceCountsStayRightUnderCallsFromSeveralThreads) {
    ComPtr<IClassFactory> factory = Factory();
    ComPtr<IShellExtInit> init = Handler<IShellExtInit>(IID_IShellExtInit);
    ComPtr<IContextMenu> menu;
    ASSERT_EQ(S_OK, init.As(&menu));
    const struct {
        const char* name;
        IUnknown* even;
        IUnknown* odd;
    } cases[] = {
        {"class object", factory.Get(), factory.Get()},
        {"handler through both its interfaces", init.Get(), menu.Get()},
    };
    constexpr ULONG kPerThread = 200000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ULONG held = References(c.even);
        OnSeveralThreads([&c](int thread) {
            IUnknown* const object = thread % 2 == 0 ? c.even : c.odd;
            for (ULONG i = 0; i < kPerThread; ++i) {
                object->AddRef();
            }
        });
        // A lost increment would let the releases below destroy the object under the test.
        ASSERT_EQ(held + kThreads * kPerThread, References(c.even));
        OnSeveralThreads([&c](int thread) {
            IUnknown* const object = thread % 2 == 0 ? c.even : c.odd;
            for (ULONG i = 0; i < kPerThread; ++i) {
                object->Release();
            }
        });
        EXPECT_EQ(held, References(c.even));
    }
    menu.Reset();
    init.Reset();
    factory.Reset();
    EXPECT_EQ(S_OK, CanUnloadNow());
}

TEST_F(Lifetime, ObjectsAndLocksTakenOnSeveralThreadsLeaveTheLibraryFree) {
    std::atomic<int> refused{0};
    std::atomic<int> freeWhileHeld{0};
    OnSeveralThreads([&](int) {
        // Making objects goes through the platform and is slow; the locks in between are what
        // crowd the module count.
        for (int i = 0; i < 20; ++i) {
            ComPtr<IClassFactory> factory;
            ComPtr<IContextMenu> menu;
            if (m_library.GetClassObject(kHandlerClassId, IID_IClassFactory,
                                         reinterpret_cast<void**>(factory.GetAddressOf())) !=
                    S_OK ||
                factory->CreateInstance(nullptr, IID_IContextMenu,
                                        reinterpret_cast<void**>(menu.GetAddressOf())) != S_OK) {
                ++refused;
                continue;
            }
            for (int lock = 0; lock < 10000; ++lock) {
                if (factory->LockServer(TRUE) != S_OK || factory->LockServer(FALSE) != S_OK) {
                    ++refused;
                }
            }
            factory.Reset();
            // This thread still holds a handler, whatever the others do.
            if (CanUnloadNow() != S_FALSE) {
                ++freeWhileHeld;
            }
        }
    });
    EXPECT_EQ(0, refused.load());
    EXPECT_EQ(0, freeWhileHeld.load());
    EXPECT_EQ(S_OK, CanUnloadNow());
}
