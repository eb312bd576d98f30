// Camera fit: the size eases by one unit per frame toward the wanted size, and a visible width
// becomes a wanted size for the screen's shape.

#include <gtest/gtest.h>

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
    engine.SetScreenAspect(16.0f / 9.0f);
    fit->SetCurrentSize(1920);
    EXPECT_FLOAT_EQ(fit->currentSize, 540);
    engine.SetScreenAspect(4.0f / 3.0f);
    fit->SetCurrentSize(1920);
    EXPECT_FLOAT_EQ(fit->currentSize, 720);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 540);  // the camera follows in later frames
    Step();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 541);
}

}  // namespace
