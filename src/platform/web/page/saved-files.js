// The page's data folder, /data: the player's record and the editor's level file, kept in the
// browser's IndexedDB (emscripten's IDBFS) so they survive a reload and closing the browser.
//
// It is read back before the game starts. When the game writes, renames or removes a file there,
// the change is written back at once: right after the frame that made it (once for all the
// changes of that frame), and again when the page is hidden, left or reloaded. A write-back
// takes some milliseconds, and a page closed or reloaded meanwhile may never finish it; so each
// change is first noted in localStorage, which keeps it at once, and the note is dropped once
// IndexedDB holds the change. A start that finds notes left over puts them back into /data and
// writes them back.
//
// When the saved files cannot be read back, nothing is written over them; the changes stay in
// the notes for the next visit. Module.files tells when a file there was last changed and when the last write-back finished
// (performance.now() times), and how many did.
"use strict";

const savedFiles = (() => {
  const folder = "/data";
  const notesKey = "kolvar:unsaved-files";
  const changed = new Set();
  let syncing = false, syncAgain = false, noteQueued = false;
  let unread = false;  // the saved files could not be read back: never written over

  const now = () => performance.timeOrigin + performance.now();
  const inFolder = (path) => typeof path === "string" && path.startsWith(folder + "/");

  function toBase64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    const chars = atob(text), bytes = new Uint8Array(chars.length);
    for (let i = 0; i < chars.length; ++i) bytes[i] = chars.charCodeAt(i);
    return bytes;
  }

  // --- Notes of changes not yet in IndexedDB: path -> { at, data (base64, null: removed) } ---
  // A note of another shape (a damaged or foreign entry) is skipped with a warning, never
  // trusted: the start goes on without it.
  const isNote = (path, note) => inFolder(path) && note !== null && typeof note === "object" &&
                                 typeof note.at === "number" &&
                                 (note.data === null || typeof note.data === "string");
  function readNotes() {
    let notes;
    try {
      notes = JSON.parse(localStorage.getItem(notesKey) || "{}");
    } catch (e) {
      console.warn("kolvar: cannot read the notes of unsaved files (they are skipped): " + e);
      return {};
    }
    if (notes === null || typeof notes !== "object" || Array.isArray(notes)) {
      console.warn("kolvar: the notes of unsaved files are damaged (they are skipped)");
      return {};
    }
    for (const path of Object.keys(notes)) {
      if (!isNote(path, notes[path])) {
        console.warn("kolvar: a damaged note of an unsaved file is skipped: " + path);
        delete notes[path];
      }
    }
    return notes;
  }
  function writeNotes(notes) {
    try {
      if (Object.keys(notes).length) localStorage.setItem(notesKey, JSON.stringify(notes));
      else localStorage.removeItem(notesKey);
    } catch (e) {
      console.warn("kolvar: cannot note the unsaved files (they are written back all the same): " + e);
    }
  }
  function noteChanges() {
    const notes = readNotes(), at = now();
    for (const path of changed) {
      const found = FS.analyzePath(path);
      if (found.exists && !FS.isFile(found.object.mode)) continue;
      notes[path] = { at, data: found.exists ? toBase64(FS.readFile(path)) : null };
    }
    changed.clear();
    writeNotes(notes);
  }
  function dropNotes(upTo) {
    const notes = readNotes();
    for (const path of Object.keys(notes))
      if (notes[path].at <= upTo) delete notes[path];
    writeNotes(notes);
  }
  // Puts back the changes a closed page could not write back; true when there were any. A note
  // that cannot be put back (its data is not base64, its place is taken by a folder) is skipped.
  function replayNotes() {
    const notes = readNotes(), paths = Object.keys(notes);
    for (const path of paths) {
      try {
        const { data } = notes[path];
        const found = FS.analyzePath(path);
        if (data === null) {
          if (found.exists && FS.isFile(found.object.mode)) FS.unlink(path);
          continue;
        }
        const bytes = fromBase64(data);
        const parent = path.slice(0, path.lastIndexOf("/"));
        if (!FS.analyzePath(parent).exists) FS.mkdirTree(parent);
        FS.writeFile(path, bytes);
      } catch (e) {
        console.warn("kolvar: a note of an unsaved file cannot be put back (it is skipped): " +
                     path + ": " + e);
      }
    }
    return paths.length > 0;
  }

  // --- Write-backs ---
  function sync() {
    if (unread) return;  // a write-back now would remove what IndexedDB holds
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    const upTo = now();
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        console.error("kolvar: cannot keep the saved files: " + err);
      } else {
        dropNotes(upTo);
        Module.files.kept = performance.now();
        ++Module.files.writeBacks;
      }
      if (syncAgain) { syncAgain = false; sync(); }
    });
  }
  function changedNow(path) {
    changed.add(path);
    Module.files.written = performance.now();
    if (noteQueued) return;
    noteQueued = true;
    // After the frame that changed the files: the game's step runs to its end first.
    queueMicrotask(() => {
      noteQueued = false;
      noteChanges();
      sync();
    });
  }
  function watchChanges() {
    const close = FS.close;
    FS.close = (stream) => {
      const wrote = stream && (stream.flags & 3) !== 0 && inFolder(stream.path);
      close.call(FS, stream);
      if (wrote) changedNow(stream.path);
    };
    const rename = FS.rename;
    FS.rename = (from, to) => {
      rename.call(FS, from, to);
      for (const path of [from, to])
        if (inFolder(path)) changedNow(path);
    };
    for (const name of ["unlink", "rmdir"]) {
      const remove = FS[name];
      FS[name] = (path) => {
        remove.call(FS, path);
        if (inFolder(path)) changedNow(path);
      };
    }
  }

  // Before the game starts (Module.preRun): mounts the folder, reads it back, puts back what a
  // closed page left unsaved, and watches it from then on.
  function mount() {
    Module.files = { written: 0, kept: 0, writeBacks: 0 };
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency("saved-files");
    let released = false;
    // The game starts whatever the saved files' state: read, unreadable, or never answered.
    const release = (err) => {
      if (released) return;
      released = true;
      try {
        if (err) {
          unread = true;
          console.error("kolvar: cannot read the saved files (they are left as they are, and " +
                        "this visit's changes stay noted for the next): " + err);
        } else if (replayNotes()) {
          sync();
        }
        watchChanges();
      } catch (e) {
        console.error("kolvar: cannot put back the unsaved files (the game starts without " +
                      "them): " + e);
      } finally {
        removeRunDependency("saved-files");
      }
    };
    const silence = setTimeout(() => release("IndexedDB did not answer in 10 seconds"), 10000);
    try {
      FS.syncfs(true, (err) => { clearTimeout(silence); release(err); });
    } catch (e) {
      clearTimeout(silence);
      release(e);
    }
    document.addEventListener("visibilitychange", () => { if (document.hidden) sync(); });
    window.addEventListener("pagehide", sync);
    window.addEventListener("beforeunload", sync);
  }

  return { mount };
})();
