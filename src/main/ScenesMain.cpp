// kolvar-scenes: draws the render scenes (app/RenderScenes.h) with the desktop's software
// renderer, headless, into one PNG picture per scene, "<folder>/<scene>.png" at its size,
// and lists them with their draw items in "<folder>/scenes.txt" (one "name items" line each).
// The browser build's pixel check compares the WebGL renderer's pictures of the same scenes
// with these.

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/RenderScenes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/SoftwareCanvas.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kolvar-scenes FOLDER (writes one PNG per render scene there)\n";
        return 2;
    }
    Platform::Resources::SetExecutablePath(argv[0], KOLVAR_INSTALLED_RESOURCES);
    if (const std::string missing = Platform::Resources::Missing(); !missing.empty()) {
        std::cerr << "kolvar-scenes: " << missing << "\n";
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        Platform::Engine engine;
        Kolvar::RenderScenes scenes(engine);
        std::unique_ptr<Platform::SoftwareCanvas> canvas;
        std::string listing;
        const auto& names = Kolvar::RenderScenes::Names();
        for (size_t i = 0; i < names.size(); ++i) {
            const Kolvar::RenderScenes::Size size = Kolvar::RenderScenes::SizeOf(i);
            if (!canvas || canvas->width() != size.width || canvas->height() != size.height)
                canvas = std::make_unique<Platform::SoftwareCanvas>(size.width, size.height);
            const Platform::DrawList& list = scenes.Build(i);
            canvas->Draw(list);
            const std::string path = (folder / (names[i] + ".png")).string();
            canvas->SavePng(path);
            listing += names[i] + " " + std::to_string(list.items.size()) + "\n";
            std::cout << "kolvar-scenes: " << path << " (" << list.items.size() << " draw items)\n";
        }
        Platform::Files::WriteAllAtomic((folder / "scenes.txt").string(), listing);
    } catch (const std::exception& e) {
        std::cerr << "kolvar-scenes: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
