// Camera fit: the size eases by one unit per frame toward the wanted size, and a visible width
// becomes a wanted size for the screen's shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/ui/Camera.h"
#include "support/EngineFixture.h"
#include "ui/CustomCamera.h"

using namespace Kolvar;

namespace {

class CameraFit : public KolvarTest::EngineFixture {
  protected:
    CameraFit() {
        Platform::GameObject* o = Make("Camera");
        cam = o->AddComponent<Platform::Camera>();
        fit = o->AddComponent<CustomCamera>();
    }
    Platform::Camera* cam;
    CustomCamera* fit;
};

TEST_F(CameraFit, TheSizeEasesOneUnitPerFrame) {
    struct Case {
        float from;
        std::vector<float> sizes;  // after each frame
    };
    const Case cases[] = {
        {540, {540, 540}},
        {540.5f, {540, 540}},
        {538.25f, {539.25f, 540, 540}},
        {542, {541, 540, 540}},
    };
    for (const Case& c : cases) {
        cam->orthographicSize = c.from;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            Step();
            EXPECT_FLOAT_EQ(cam->orthographicSize, c.sizes[i]) << c.from << " frame " << i + 1;
        }
    }
    cam->orthographicSize = 500;
    int frames = 0;
    while (cam->orthographicSize != 540 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 40);
    EXPECT_EQ(fit->Cam(), cam);
}

TEST_F(CameraFit, AVisibleWidthBecomesTheWantedSizeForTheScreenShape) {
    engine.SetScreenSize({1920, 1080});
    fit->SetCurrentSize(1920);
    EXPECT_FLOAT_EQ(fit->currentSize, 540);
    engine.SetScreenSize({1440, 1080});
    fit->SetCurrentSize(1920);
    EXPECT_FLOAT_EQ(fit->currentSize, 720);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 540);  // the camera follows in later frames
    Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 541);
}

// The battle's camera follows the screen's shape: at least 1920 x 1080 world units show, and
// one world unit stays one reference pixel of the canvas, whatever the shape.
TEST_F(CameraFit, FittingTheScreenShowsTheWholeWidthAndMoreOnLongerSides) {
    fit->fitScreen = true;
    struct Case {
        float width, height;  // the display in pixels
        float size;           // the fitted orthographic size
    };
    const Case cases[] = {{2400, 1080, 540},
                          {1920, 1080, 540},
                          {1600, 720, 540},
                          {1280, 720, 540},
                          {1080, 1000, 1920 / 1.08f / 2},
                          {1080, 1920, 1706.67f}};
    for (const Case& c : cases) {
        backend.SetDisplaySize(static_cast<int>(c.width), static_cast<int>(c.height));
        Step();
        EXPECT_NEAR(cam->orthographicSize, c.size, 0.01f) << c.width << " x " << c.height;
        EXPECT_NEAR(cam->PixelsPerUnit(), 1, 1e-4f) << c.width << " x " << c.height;
        EXPECT_NEAR(cam->orthographicSize * 2 * cam->Aspect(),
                    std::max(1920.0f, 1080 * c.width / c.height), 0.05f)
            << "world units across";
    }
    fit->fitScreen = false;  // without the fit a new shape leaves the camera as it is
    backend.SetDisplaySize(1920, 1080);
    Step();
    EXPECT_NEAR(cam->orthographicSize, 1706.67f, 0.01f);
}

}  // namespace
