// The drawn artwork as the program's resources carry it: the drop-zone picture, the pointers with
// their hot spots, the icons with every size they must offer, and the icon file beside the program.
#include "TestWindow.h"

#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

HMODULE Self() {
    return ::GetModuleHandleW(nullptr);
}

struct Rgb {
    int red;
    int green;
    int blue;
};

TEST(Artwork, TheDropZonePictureIsAYellowTargetWithRedCrossHairs) {
    const UniqueHbitmap picture(static_cast<HBITMAP>(::LoadImageW(
        Self(), MAKEINTRESOURCEW(IDB_DROPZONE), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    ASSERT_TRUE(picture);
    BITMAP info{};
    ASSERT_NE(::GetObjectW(picture.get(), sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 56);
    EXPECT_EQ(info.bmHeight, 56);
    EXPECT_EQ(info.bmBitsPixel, 24);

    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    ASSERT_NE(memory, nullptr);
    const HGDIOBJ old = ::SelectObject(memory, picture.get());
    const auto at = [memory](int x, int y) {
        const COLORREF c = ::GetPixel(memory, x, y);
        return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)};
    };
    const Rgb disc = at(41, 15); // between the rings, off the cross-hairs
    const Rgb hair = at(10, 28); // on the horizontal cross-hair
    const Rgb corner = at(1, 1); // outside the disc
    const Rgb lock = at(24, 34); // the padlock's body beside the key hole
    ::SelectObject(memory, old);
    ::DeleteDC(memory);

    EXPECT_GT(disc.red, 200);
    EXPECT_GT(disc.green, 150);
    EXPECT_LT(disc.blue, 120);
    EXPECT_GT(hair.red, 180);
    EXPECT_LT(hair.green, 80);
    EXPECT_LT(corner.red, 120) << "the corners are not part of the yellow disc";
    EXPECT_LT(lock.red, 150) << "the padlock is dark steel, not yellow";
    EXPECT_LT(lock.green, 150);
}

TEST(Artwork, ThePointersHaveTheirHotSpotInThePalm) {
    for (const int id : {IDC_DROPZONE, IDC_DROPZONE_GRAB}) {
        const HCURSOR cursor = static_cast<HCURSOR>(
            ::LoadImageW(Self(), MAKEINTRESOURCEW(id), IMAGE_CURSOR, 32, 32, LR_SHARED));
        ASSERT_NE(cursor, nullptr) << id;
        ICONINFO info{};
        ASSERT_NE(::GetIconInfo(cursor, &info), FALSE) << id;
        const UniqueHbitmap colour(info.hbmColor);
        const UniqueHbitmap mask(info.hbmMask);
        EXPECT_FALSE(info.fIcon) << id;
        EXPECT_EQ(info.xHotspot, 16U) << id;
        EXPECT_EQ(info.yHotspot, 16U) << id;
    }
}

// The sizes stored in an icon group, read the way the system chooses among them.
std::vector<int> StoredIconSizes(int groupId) {
    std::vector<int> sizes;
    const HRSRC group = ::FindResourceW(Self(), MAKEINTRESOURCEW(groupId), RT_GROUP_ICON);
    if (group == nullptr) {
        return sizes;
    }
    auto* directory = static_cast<BYTE*>(::LockResource(::LoadResource(Self(), group)));
    for (const int size : {16, 32, 48}) {
        const int id = ::LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        const HRSRC image = ::FindResourceW(Self(), MAKEINTRESOURCEW(id), RT_ICON);
        if (image == nullptr) {
            continue;
        }
        const auto* header =
            static_cast<const BITMAPINFOHEADER*>(::LockResource(::LoadResource(Self(), image)));
        if (header->biWidth == size && header->biHeight == 2 * size) {
            sizes.push_back(size);
        }
    }
    return sizes;
}

TEST(Artwork, TheIconsOfferTheirSizes) {
    EXPECT_EQ(StoredIconSizes(IDI_ZYR), (std::vector<int>{16, 32, 48}));
    const std::vector<int> tray = StoredIconSizes(IDI_TRAY);
    EXPECT_NE(std::find(tray.begin(), tray.end(), 16), tray.end());
    EXPECT_NE(std::find(tray.begin(), tray.end(), 32), tray.end());
}

TEST(Artwork, TheProgramIconFileLiesBesideTheProgram) {
    wchar_t self[MAX_PATH] = {};
    ASSERT_NE(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0U);
    const std::filesystem::path file =
        std::filesystem::path(self).parent_path().parent_path() / L"bin" / L"ZYR_icon.ico";
    for (const int size : {16, 32, 48}) {
        const UniqueHicon icon(static_cast<HICON>(
            ::LoadImageW(nullptr, file.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE)));
        ASSERT_TRUE(icon) << size;
        ICONINFO info{};
        ASSERT_NE(::GetIconInfo(icon.get(), &info), FALSE);
        const UniqueHbitmap colour(info.hbmColor);
        const UniqueHbitmap mask(info.hbmMask);
        BITMAP bits{};
        ASSERT_NE(::GetObjectW(colour.get(), sizeof(bits), &bits), 0);
        EXPECT_EQ(bits.bmWidth, size);
    }
}

} // namespace
