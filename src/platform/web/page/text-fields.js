// Typing into the game's text fields, with a phone's on-screen keyboard or an input method.
//
// While a field has the keyboard focus the game shows it here (Module.showTextField): the
// hidden input lies over it with a keyboard that fits it and holds the browser's focus, so a
// phone opens its keyboard and scrolls the field into view. The input mirrors the field's text
// and selection; each change of its text (keys, an input method's composition, Backspace, a
// paste) goes back to the game as one edit: the characters from..to replaced by a text, then
// the input's selection; a caret moved by keys goes back the same way. Return, Tab and Escape
// go on to the game's own key handling. Offsets are
// counted in characters, as the game counts them. Module.textField is the field as the game
// last told it (null when none has the focus).
"use strict";

const textFields = (() => {
  const typing = document.getElementById("typing");
  const keyboards = ["text", "numeric", "decimal", "text"];  // text, whole, decimal, signed
  // Keys for the game's own key handling (on the window); the others edit the input's text or
  // move its caret, and the game hears the result.
  const passedOn = new Set(["Enter", "Escape", "Tab", "ArrowUp", "ArrowDown", "PageUp",
                            "PageDown"]);
  const typed = { bridge: 0, value: "", composing: false };
  const units = (text, characters) => {
    let at = 0;
    for (let n = 0; n < characters && at < text.length; ++n)
      at += text.codePointAt(at) > 0xffff ? 2 : 1;
    return at;
  };
  const characters = (text, unitCount) => Array.from(text.slice(0, unitCount)).length;

  function mirror(field) {
    if (typing.value !== field.text) typing.value = field.text;
    typed.value = field.text;
    const start = units(field.text, field.start), end = units(field.text, field.end);
    if (typing.selectionStart !== start || typing.selectionEnd !== end)
      typing.setSelectionRange(start, end);
  }
  function focusTyping() {
    if (Module.textField && document.activeElement !== typing) typing.focus();
  }
  // A tap while a field has the focus: a focus given within the tap opens the keyboard on
  // phones that want a tap for it, and opens it again after the player closed it (the page's
  // visible part is then about the whole window).
  function tapped() {
    if (!Module.textField) return;
    const view = window.visualViewport;
    if (document.activeElement === typing && view && view.height > innerHeight * 0.9)
      typing.blur();
    focusTyping();
  }
  function showTextField(bridge, box, text, start, end, content) {
    const inputMode = keyboards[content] || "text";
    Module.textField = { text, start, end, inputMode };
    typed.bridge = bridge;
    Object.assign(typing.style, { left: box.x + "px", top: box.y + "px",
                                  width: Math.max(1, box.width) + "px",
                                  height: Math.max(1, box.height) + "px" });
    if (typing.inputMode !== inputMode) {
      typing.inputMode = inputMode;
      if (document.activeElement === typing) typing.blur();  // the keyboard changes on focus
    }
    if (!typed.composing) mirror(Module.textField);
    focusTyping();
  }
  function hideTextField() {
    Module.textField = null;
    typed.bridge = 0;
    typed.composing = false;
    if (document.activeElement === typing) typing.blur();
    typing.value = typed.value = "";
  }
  // The change from the text the game has to the input's, as an edit that ends at the caret,
  // with the input's selection after it.
  function sendEdit() {
    const field = Module.textField;
    if (!typed.bridge || !field) return;
    const now = typing.value;
    const start = characters(now, typing.selectionStart ?? now.length);
    const end = characters(now, typing.selectionEnd ?? now.length);
    if (now === typed.value && start === field.start && end === field.end) return;
    const before = Array.from(typed.value), after = Array.from(now);
    let same = 0;  // characters kept at the end
    const endRoom = Math.min(before.length, after.length - end);
    while (same < endRoom && before[before.length - 1 - same] === after[after.length - 1 - same])
      ++same;
    let from = 0;  // characters kept at the start
    const startRoom = Math.min(before.length, after.length) - same;
    while (from < startRoom && before[from] === after[from]) ++from;
    typed.value = now;
    Module.ccall("kolvar_text_edit", null,
                 ["number", "number", "number", "string", "number", "number"],
                 [typed.bridge, from, before.length - same,
                  after.slice(from, after.length - same).join(""), start, end]);
  }
  typing.addEventListener("input", sendEdit);  // while composing too: the field shows the word
  typing.addEventListener("compositionstart", () => { typed.composing = true; });
  typing.addEventListener("compositionend", () => {
    typed.composing = false;
    sendEdit();
    if (Module.textField) mirror(Module.textField);
  });
  typing.addEventListener("keydown", (e) => {
    if (passedOn.has(e.key) && !e.isComposing) { e.preventDefault(); return; }
    e.stopPropagation();
  });
  typing.addEventListener("keyup", () => { if (!typed.composing) sendEdit(); });  // the caret

  return { show: showTextField, hide: hideTextField, focus: focusTyping, tapped };
})();
