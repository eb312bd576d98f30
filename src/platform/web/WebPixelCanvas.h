#pragma once
// WebPixelCanvas: the page's canvas as a picture of a size of our choosing that the WebGL
// renderer draws draw lists on, one at a time, whatever size the page shows it at; each
// picture's pixels can be handed to the page's script, which keeps them in Module.pictures for
// a test to read.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/WebGlRenderer.h"

namespace Platform {

struct DrawList;

class WebPixelCanvas {
  public:
    // The page's #canvas, 1920 x 1080 pixels, with a WebGL context made as the game's window
    // makes it; throws std::runtime_error when WebGL cannot be had.
    WebPixelCanvas();
    WebPixelCanvas(const WebPixelCanvas&) = delete;
    WebPixelCanvas& operator=(const WebPixelCanvas&) = delete;
    ~WebPixelCanvas();

    // The picture's size from now on.
    void SetSize(int width, int height);
    // Draws the list over the whole picture and waits until it is drawn.
    void Draw(const DrawList& list);
    // The picture as RGBA bytes, row 0 at the top.
    std::vector<uint8_t> Pixels() const;
    // Appends {name, width, height, pixels, items} to the page's Module.pictures.
    void HandToPage(const std::string& name, size_t items) const;

  private:
    int width_ = 1920, height_ = 1080;
    long context_ = 0;
    std::unique_ptr<WebGlRenderer> renderer_;
};

}  // namespace Platform
