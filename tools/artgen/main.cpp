// artgen: draws the pictures of the runtime and of the programs.
//
//   artgen runtime <source.cpp> [<folder>]  the built-in pictures as a C++ source;
//                                           with a folder, also as PNG files there
//   artgen sample <folder>                  sample font and button pictures
//   artgen kit <folder>                     the starter's and the guide's pictures
//   artgen icons <folder>                   the block game's desktop icons
//   artgen windows-icons <folder>           the Windows programs' icons (.ico)
//   artgen tintfall <folder>                the pictures of the block game
//   artgen twinsight <folder> [<layout>]    the pictures of the difference game, and
//                                           the layout of its levels as text
//   artgen twinsight-sheet <assets> <out>   contact sheets of the difference game's art
//
// Every picture is drawn from code with fixed values, so the same build
// always writes the same bytes.

#include "banner_art.h"
#include "device_art.h"
#include "files.h"
#include "icon_art.h"
#include "kit_art.h"
#include "sample_art.h"
#include "source_writer.h"
#include "tintfall_art.h"
#include "twinsight_art.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: artgen runtime <source.cpp> [<picture folder>]\n"
                         "       artgen sample <folder>\n"
                         "       artgen kit <folder>\n"
                         "       artgen icons <folder>\n"
                         "       artgen windows-icons <folder>\n"
                         "       artgen tintfall <folder>\n"
                         "       artgen twinsight <folder> [<layout file>]\n"
                         "       artgen twinsight-sheet <assets> <out folder>\n");
    return 2;
}

int Runtime(const std::string& source, const char* pictures) {
    using namespace artgen;
    static const int kBannerSizes[4][2] = {{320, 50}, {480, 32}, {768, 66}, {1024, 66}};
    SkinArt skins[2][2];
    for (int t = 0; t < 2; ++t)
        for (int l = 0; l < 2; ++l)
            skins[t][l] = DrawSkin(t != 0, l != 0);
    BannerArt banners[4];
    for (int i = 0; i < 4; ++i)
        banners[i] = DrawBanner(kBannerSizes[i][0], kBannerSizes[i][1]);
    WriteFileOrDie(source, RuntimeSource(skins, banners));
    if (pictures) {
        const std::string dir = pictures;
        const char* names[2][2] = {{"phone_portrait", "phone_landscape"},
                                   {"tablet_portrait", "tablet_landscape"}};
        for (int t = 0; t < 2; ++t)
            for (int l = 0; l < 2; ++l)
                WriteFileOrDie(dir + "/skin_" + names[t][l] + ".png", skins[t][l].png);
        for (int i = 0; i < 4; ++i)
            WriteFileOrDie(dir + "/banner_" + std::to_string(banners[i].width) + "x" +
                               std::to_string(banners[i].height) + ".png",
                           banners[i].png);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    if (command == "runtime" && argc <= 4) return Runtime(argv[2], argc == 4 ? argv[3] : nullptr);
    if (command == "sample" && argc == 3) {
        artgen::WriteSampleAssets(argv[2]);
        return 0;
    }
    if (command == "kit" && argc == 3) {
        artgen::WriteKitAssets(argv[2]);
        return 0;
    }
    if (command == "icons" && argc == 3) {
        artgen::WriteTintfallIcons(argv[2]);
        return 0;
    }
    if (command == "windows-icons" && argc == 3) {
        artgen::WriteWindowsIcons(argv[2]);
        return 0;
    }
    if (command == "tintfall" && argc == 3) {
        artgen::WriteTintfallAssets(argv[2]);
        return 0;
    }
    if (command == "twinsight" && (argc == 3 || argc == 4)) {
        artgen::WriteTwinsightAssets(argv[2], argc == 4 ? argv[3] : "");
        return 0;
    }
    if (command == "twinsight-sheet" && argc == 4) {
        artgen::WriteTwinsightSheets(argv[2], argv[3]);
        return 0;
    }
    return Usage();
}
