// The page's start: downloads the program (kolvar.js, kolvar.wasm and kolvar.data, under the
// names the build gave them) with one progress bar over all three, hands them to the program,
// and shows the game's first frame. When the start cannot go on (no WebGL, a download that
// fails or stalls, the program stopping before its first frame) the page shows why in its own
// words, English or Vietnamese by the browser's language, with a Retry button.
//
// Also the page's habits as an app: the service worker (sw.js) that keeps the files for a start
// without the network, the phone's Back button (one screen back: the game's Escape), the whole
// screen in landscape on the first tap, and keeping the saved progress from eviction once the
// player has won (Module.keepProgress, called by the game).
"use strict";

const start = (() => {
  const stallSeconds = 20;  // a download that receives nothing for this long has stalled
  const vietnamese = /^vi\b/i.test(navigator.language || "");
  const texts = {
    webgl: ["This browser cannot draw the game: WebGL is switched off or not supported here.",
            "Trình duyệt này không vẽ được trò chơi: WebGL đã bị tắt hoặc không được hỗ trợ.",
            "Turn on hardware acceleration in the browser's settings, or open Kolvar in another browser.",
            "Hãy bật tăng tốc phần cứng trong cài đặt của trình duyệt, hoặc mở Kolvar bằng một trình duyệt khác."],
    download: ["A part of the game could not be downloaded.",
               "Không tải được một phần của trò chơi.",
               "Check the connection and try again.",
               "Hãy kiểm tra kết nối mạng rồi thử lại."],
    stalled: ["The download stopped: nothing arrived for " + stallSeconds + " seconds.",
              "Quá trình tải bị dừng: không nhận được dữ liệu nào trong " + stallSeconds + " giây.",
              "Check the connection and try again.",
              "Hãy kiểm tra kết nối mạng rồi thử lại."],
    crash: ["The game stopped while it was starting.",
            "Trò chơi bị dừng khi đang khởi động.",
            "Try again; if it happens again, reload the page later.",
            "Hãy thử lại; nếu vẫn bị, hãy tải lại trang sau."],
    build: ["This copy of the page has no program beside it.",
            "Bản trang này không có chương trình đi kèm.",
            "Build it with scripts/web-build.sh and serve the web folder it makes.",
            "Hãy dựng bằng scripts/web-build.sh và phục vụ thư mục web mà nó tạo ra."],
  };
  let started = false;  // the first frame was drawn
  let sounds = [];  // the sound files, downloaded after the first frame
  let failed = false;

  const $ = (id) => document.getElementById(id);
  function localise() {
    for (const node of document.querySelectorAll("[data-en]"))
      node.textContent = vietnamese ? node.dataset.vi : node.dataset.en;
    document.documentElement.lang = vietnamese ? "vi" : "en";
  }

  // --- The error screen ---
  function fail(kind, detail) {
    console.error("kolvar: the page cannot start (" + kind + "): " + (detail || ""));
    if (started || failed) return;  // after the first frame the game's own dialog shows errors
    failed = true;
    const [en, vi, helpEn, helpVi] = texts[kind] || texts.crash;
    $("failure-what").textContent = vietnamese ? vi : en;
    $("failure-help").textContent = vietnamese ? helpVi : helpEn;
    $("failure-detail").textContent = detail || "";
    $("loading").hidden = true;
    $("failure").hidden = false;
    Module.startFailure = kind;
  }

  function hasWebGl() {
    try {
      const canvas = document.createElement("canvas");
      return !!(canvas.getContext("webgl2") || canvas.getContext("webgl"));
    } catch (e) {
      return false;
    }
  }

  // --- Downloads, with one bar over all of them ---
  function progress(received, total) {
    const share = total ? Math.min(1, received / total) : 0;
    $("fill").style.width = (100 * share).toFixed(1) + "%";
    $("bar").setAttribute("aria-valuenow", Math.round(100 * share));
    const mb = (n) => (n / 1048576).toFixed(1);
    $("progress").textContent = (vietnamese ? "Đang tải Kolvar… " : "Loading Kolvar… ") +
                                mb(received) + " / " + mb(total) + " MB";
  }
  // The downloads, with one bar over all of them. Each file's bytes are counted as they arrive;
  // one that fails or stalls rejects with { kind, detail }.
  function downloads(files) {
    const total = files.reduce((sum, f) => sum + f.size, 0);
    const got = new Map(files.map((f) => [f.name, 0]));
    const show = () => progress([...got.values()].reduce((a, b) => a + b, 0), total);
    show();
    // The file's body as a stream, counted, the watchdog fed by every part; and a promise
    // that rejects when the file stalls (an aborted fetch does not always end its body, when
    // the browser hands it a preloaded answer).
    async function stream(file) {
      const control = new AbortController();
      let watchdog = 0, stalled;
      const stall = new Promise((_, reject) => { stalled = reject; });
      stall.catch(() => {});
      const watch = () => {
        clearTimeout(watchdog);
        watchdog = setTimeout(() => {
          stalled({ kind: "stalled", detail: file.name });
          control.abort();
        }, stallSeconds * 1000);
      };
      watch();
      let response;
      try {
        response = await Promise.race([fetch(file.name, { signal: control.signal }), stall]);
      } catch (e) {
        clearTimeout(watchdog);
        throw e && e.kind ? e : { kind: "download", detail: file.name + ": " + e };
      }
      if (!response.ok) {
        clearTimeout(watchdog);
        throw { kind: "download", detail: file.name + ": " + response.status + " " + response.statusText };
      }
      const body = response.body.pipeThrough(new TransformStream({
        transform(part, out) {
          watch();
          got.set(file.name, got.get(file.name) + part.length);
          show();
          out.enqueue(part);
        },
        flush() { clearTimeout(watchdog); },
      }));
      // A promise of what is made of the body, rejected when the file stalls.
      const until = (made) => Promise.race([made, stall]);
      return { body, until };
    }
    const whole = (body, name) => new Response(body).arrayBuffer().catch((e) => {
      throw { kind: "download", detail: name + ": " + e };
    });
    return {
      // The file as an ArrayBuffer.
      bytes: (file) => stream(file).then(({ body, until }) => until(whole(body, file.name))),
      // The program compiled while it downloads (and its bytes, for the offline store).
      program: (file) => stream(file).then(({ body, until }) => {
        const [toCompile, toKeep] = body.tee();
        const kept = whole(toKeep, file.name);
        const compiled = WebAssembly.compileStreaming
          ? WebAssembly.compileStreaming(new Response(toCompile, {
              headers: { "Content-Type": "application/wasm" } }))
          : kept.then((bytes) => WebAssembly.compile(bytes));
        return until(Promise.all([compiled, kept]));
      }),
    };
  }

  // --- The start ---
  async function begin(build) {
    localise();
    $("retry").addEventListener("click", () => location.reload());
    window.addEventListener("error", (e) => fail("crash", e.message));
    window.addEventListener("unhandledrejection", (e) => fail("crash", String(e.reason)));
    if (!hasWebGl()) return fail("webgl", "");
    if (!build) return fail("build", "");
    const get = downloads([build.js, build.wasm, build.data]);
    const program = get.program(build.wasm);
    let js, data;
    try {
      [js, data] = await Promise.all([get.bytes(build.js), get.bytes(build.data), program]);
    } catch (e) {
      return fail(e.kind || "download", e.detail || String(e));
    }
    const [compiled, wasm] = await program;
    Module.instantiateWasm = (imports, receive) => {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled),
                                                      (e) => fail("crash", String(e)));
      return {};
    };
    Module.getPreloadedPackage = () => data;
    Module.soundsPending = build.sounds.length > 0;
    sounds = build.sounds;
    const named = { "kolvar.wasm": build.wasm.name, "kolvar.data": build.data.name };
    Module.locateFile = (path) => named[path] || path;
    keepForOffline(build, { [build.js.name]: js, [build.wasm.name]: wasm, [build.data.name]: data });
    const script = document.createElement("script");
    script.src = URL.createObjectURL(new Blob([js], { type: "text/javascript" }));
    script.onerror = () => fail("crash", build.js.name);
    document.body.appendChild(script);
  }

  // The sounds are not needed for the first frame: they come after it, into the resources
  // folder, and the game's audio starts them once they are in (Module.soundsPending).
  function fetchSounds() {
    for (const sound of sounds) {
      const folder = ("/resources/" + sound.file).replace(/\/[^/]*$/, "");
      if (!FS.analyzePath(folder).exists) FS.mkdirTree(folder);
    }
    Promise.all(sounds.map((sound) => fetch(sound.name)
      .then((response) => {
        if (!response.ok) throw new Error(response.status + " " + response.statusText);
        return response.arrayBuffer();
      })
      .then((bytes) => FS.writeFile("/resources/" + sound.file, new Uint8Array(bytes)))
      .catch((e) => console.warn("kolvar: the sound " + sound.file + " did not arrive (it plays " +
                                 "as silence): " + e))))
      .then(() => { Module.soundsPending = false; });
  }

  function firstFrame() {
    started = true;
    $("loading").remove();
    fetchSounds();
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch((e) =>
        console.warn("kolvar: no start without the network (the service worker: " + e + ")"));
    }
  }

  // The files just downloaded go into the service worker's store as they are, so it need not
  // download them again.
  function keepForOffline(build, files) {
    if (!window.caches) return;
    caches.open("kolvar-" + build.build).then((store) => Promise.all(
      Object.entries(files).map(([name, bytes]) => store.put(name, new Response(bytes, {
        headers: { "Content-Type": name.endsWith(".js") ? "text/javascript" :
                   name.endsWith(".wasm") ? "application/wasm" : "application/octet-stream" },
      }))))).catch((e) => console.warn("kolvar: cannot keep the files for offline: " + e));
  }

  // The browser may clear a site's storage when space runs short, unless the site's storage is
  // kept: asked once the player has something to lose (their first win).
  function keepProgress() {
    const storage = navigator.storage;
    if (!storage || !storage.persist) return;
    storage.persisted()
      .then((kept) => kept || storage.persist())
      .then((kept) => { Module.storageKept = kept; })
      .catch((e) => console.warn("kolvar: cannot ask to keep the saved progress: " + e));
  }

  // --- A phone's habits ---
  // The first tap: the whole screen in landscape (browsers allow it only then), and one history
  // entry for Back to take (browsers skip entries a page made before the player touched it).
  function firstTap() {
    if (!(history.state && history.state.kolvar)) {
      history.replaceState({ kolvar: "out" }, "");
      history.pushState({ kolvar: "in" }, "");
    }
    const page = document.documentElement;
    const full = page.requestFullscreen || page.webkitRequestFullscreen;
    if (full && !document.fullscreenElement && matchMedia("(pointer: coarse)").matches) {
      Promise.resolve(full.call(page, { navigationUI: "hide" }))
        .then(() => screen.orientation && screen.orientation.lock &&
                    screen.orientation.lock("landscape"))
        .catch(() => {});
    }
  }
  // Back: the game goes back one screen (its Escape, as a phone's Back key on the desktop
  // build), and the entry is put back for the next one.
  function back(event) {
    if (!event.state || event.state.kolvar !== "out") return;
    history.pushState({ kolvar: "in" }, "");
    if (!started) return;
    for (const type of ["keydown", "keyup"])
      window.dispatchEvent(new KeyboardEvent(type, { key: "Escape", code: "Escape", keyCode: 27,
                                                     bubbles: true }));
    Module.backPresses = (Module.backPresses || 0) + 1;
  }
  window.addEventListener("touchend", firstTap, { once: true });
  window.addEventListener("mouseup", firstTap, { once: true });
  window.addEventListener("keydown", firstTap, { once: true });
  window.addEventListener("popstate", back);
  // No zoom on a double tap or a pinch (iOS ignores the viewport's user-scalable).
  document.addEventListener("dblclick", (e) => e.preventDefault());
  document.addEventListener("gesturestart", (e) => e.preventDefault());

  return { begin, fail, firstFrame, keepProgress };
})();
