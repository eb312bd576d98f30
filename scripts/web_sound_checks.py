"""Checks of the page's sound and of a lost WebGL context, for scripts/web-test.py.

check_battle(page, name) runs on a battle that the player's taps started: the sound is running
and the battle's sounds reached it, and a hidden page holds it; the browser takes the WebGL
context away (WEBGL_lose_context) and gives it back, and the battle is drawn again. Then, on the
page loaded afresh, there is no sound before the first input, a key starts it and the home
screen's music (started before it) sounds; nothing in
the console spoke of audio."""

import time

AUDIO_WORDS = ("audiocontext", "audio", "openal", "sound")


def _check(condition, what):
    if not condition:
        raise AssertionError(what)
    print("ok:", what)


def _console(page):
    """The console's entries since the last look; the errors stay for the page's own check."""
    entries = page.driver.get_log("browser")
    page.errors.extend(e["message"] for e in entries if e["level"] == "SEVERE")
    return entries


def _audio(page):
    return page.driver.execute_script(
        "return Module.audio ? [Module.audio.state, Module.audio.soundsStarted] : ['missing', 0];")


def _set_hidden(page, hidden):
    """Hides or shows the page as a phone does when the browser is put away."""
    page.driver.execute_script("""
        const hidden = arguments[0];
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
        Object.defineProperty(document, 'visibilityState', {configurable: true,
                                                             get: () => hidden ? 'hidden' : 'visible'});
        document.dispatchEvent(new Event('visibilitychange'));""", hidden)
    time.sleep(0.3)  # the AudioContext changes its state a moment later


def _check_sound(page, name):
    state, started = _audio(page)
    _check(state == "running", "%s: after the first tap the page's sound runs (%s)" % (name, state))
    _check(started > 0, "%s: the battle's sounds reach it (%d started)" % (name, started))
    _set_hidden(page, True)
    state, _ = _audio(page)
    _check(state == "suspended", "%s: a hidden page holds its sound (%s)" % (name, state))
    _set_hidden(page, False)
    page.frames(10)
    state, _ = _audio(page)
    _check(state == "running", "%s: shown again, the sound goes on (%s)" % (name, state))


def _audio_messages(page):
    return [e["message"] for e in _console(page)
            if e["level"] in ("WARNING", "SEVERE") and any(w in e["message"].lower() for w in AUDIO_WORDS)]


def _check_first_input(page, name):
    """A fresh page makes no AudioContext until the player's first input; a key is one."""
    page.load()
    page.frames(30)
    state, _ = _audio(page)
    _check(state == "none", "%s: before the first tap, click or key the page has no sound (%s)" % (name, state))
    for kind in ("keyDown", "keyUp"):
        page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": kind, "key": "F2", "code": "F2", "windowsVirtualKeyCode": 113})
    page.frames(5)
    state, _ = _audio(page)
    _check(state == "running", "%s: a key starts the sound as well (%s)" % (name, state))
    # The home screen's music began before the key, as silence; it sounds from the key on.
    page.wait_for("Module.audio.soundsStarted >= 1", 10)
    _check(True, "%s: the home screen's music, started before the first key, sounds after it" % name)


def _points_changed(a, b):
    return sum(1 for ra, rb in zip(a, b) for pa, pb in zip(ra, rb)
               if sum(abs(x - y) for x, y in zip(pa, pb)) > 60)


def _check_lost_context(page, name):
    page.driver.execute_script("""
        const c = document.getElementById('canvas');
        window.kolvarLoseContext = (c.getContext('webgl') || c.getContext('webgl2'))
            .getExtension('WEBGL_lose_context');""")
    _check(page.driver.execute_script("return !!window.kolvarLoseContext;"),
           "%s: the browser can lose the WebGL context on request" % name)
    before = page.pixels()
    page.driver.execute_script("window.kolvarLoseContext.loseContext();")
    time.sleep(0.3)
    held = page.driver.execute_script("return Module.frameCount;")
    time.sleep(0.5)
    _check(page.driver.execute_script("return Module.frameCount;") == held,
           "%s: without its context the game holds (no frames)" % name)
    page.driver.execute_script("window.kolvarLoseContext.restoreContext();")
    page.frames(10)
    after = page.pixels()
    colours = len({tuple(p) for row in after for p in row})
    differ = _points_changed(before, after)
    _check(colours > 50 and differ < 300,
           "%s: after the context came back the battle is drawn again (%d colours, %d of 5184 "
           "points differ from before the loss)" % (name, colours, differ))
    page.frames(10)


def check_battle(page, name):
    _check_sound(page, name)
    _check_lost_context(page, name)
    audio = _audio_messages(page)
    _check_first_input(page, name)
    audio += _audio_messages(page)
    _check(not audio, "%s: no console error or warning about audio%s" % (name, "".join("\n  " + m for m in audio)))
