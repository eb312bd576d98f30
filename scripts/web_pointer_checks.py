"""The mouse's buttons in the browser, each held on its own: after "press left, press right,
release right, release left" on an empty part of the home screen nothing is left pressed, so the
next tap (on Play) opens the level map. Run by web-test.py on the page with the mouse."""


def run(page, play):
    if page.touch:
        return
    page.load()
    page.frames(30)
    home = page.pixels()
    x, y = page.to_css(120, 120)  # the home screen's backdrop, away from every button
    for kind, button in [("mousePressed", "left"), ("mousePressed", "right"),
                         ("mouseReleased", "right"), ("mouseReleased", "left")]:
        page.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": button, "clickCount": 1})
        page.frames(2)
    page.frames(10)
    page.tap(*play)
    page.until_changed(home, 500, "%s: after press left, press right, release right, release "
                       "left, the next tap (Play) opens the map" % page.size)
