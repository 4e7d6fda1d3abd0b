// The web build played in a real browser: Debian's Chromium, headless, driven by Playwright on
// a phone-sized touch screen. Serves build-web/ on 127.0.0.1 (a port the system picks) and
// checks, in order: the menu draws; a tap on Play starts the level; a held touch pours and a
// drag steers; hiding the page pauses the game and showing it resumes it where it was; the
// level ends with its result on the page's hook; a reload keeps the progress; the canvas
// follows a turn of the phone; a mouse click works as a tap; the publisher's stand-in banner
// shows only with ?test-ads or the debug panel's switch. The phone has a notch and a home bar
// (the browser is told its safe-area insets, which the page reads through CSS): no button lies
// in an inset, upright or turned, and the page's hook lists only what can be pressed (not Play
// under the first visit's privacy card). Screenshots of each moment go to the artifacts
// folder, and the figures measured (start time) are printed.
//
// The page comes through the same server as `make serve-web`'s: each file's brotli or gzip copy
// goes only to a client that accepts it (checked on a folder of its own first), and the game
// loads from the compressed copies. On a phone of pixel ratio 3 the canvas draws at most two
// device pixels per CSS pixel (the tuning's MaxPixelRatio), and a tap still lands where it is.
//
// With --native, the same seed's level is also built by the desktop game and the two level
// dumps must be the same file.
//
//   node web/tests/browser-test.mjs [--build build-web] [--native build/cascade]
//                                   [--artifacts DIR] [--chromium PATH]
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { get } from "node:http";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";
import { chromiumArgs, findChromium, serve } from "./page-server.mjs";

const { values: options } = parseArgs({
  options: {
    build: { type: "string", default: "build-web" },
    artifacts: { type: "string" },
    native: { type: "string" },
    chromium: { type: "string" },
  },
});
const buildDir = resolve(options.build);
const artifacts = resolve(options.artifacts ?? join(buildDir, "test-artifacts"));
mkdirSync(artifacts, { recursive: true });

// ---- reporting ----
let failures = 0;
function check(condition, what, detail = "") {
  console.log(`${condition ? "ok" : "FAIL"} - ${what}${detail ? ` (${detail})` : ""}`);
  if (!condition) failures++;
  return condition;
}

// ---- the page's hooks ----
const status = (page) => page.evaluate(() => window.cascade.status());
const buttons = (page) => page.evaluate(() => window.cascade.buttons());

async function waitFor(page, predicate, what, timeoutMs) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const now = await status(page);
    if (predicate(now)) return now;
    if (Date.now() > until) {
      check(false, what, `timed out; last status ${JSON.stringify(now)}`);
      return null;
    }
    await page.waitForTimeout(100);
  }
}

// The canvas's drawing buffer: its size, and its pixels per CSS pixel (the device pixel ratio,
// or the cap the game puts on it).
const canvasBuffer = (page) => page.evaluate(() => {
  const canvas = document.getElementById("canvas");
  const css = canvas.getBoundingClientRect();
  return { width: canvas.width, height: canvas.height, css: [css.width, css.height],
           ratio: canvas.width / css.width, deviceRatio: devicePixelRatio };
});

// Screen pixels from the bottom left (the game's) to CSS pixels from the top left (the page's).
async function toPage(page, x, y) {
  const { ratio, height } = await canvasBuffer(page);
  return { x: x / ratio, y: (height - y) / ratio };
}

// Touches through the DevTools protocol, as a phone's finger: start, moves, end.
async function touch(cdp, type, point) {
  await cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x: point.x, y: point.y, id: 1 }] });
}

async function tapButton(page, cdp, name) {
  const button = (await buttons(page)).find((candidate) => candidate.name === name);
  if (!button) return false;
  const at = await toPage(page, button.x, button.y);
  await touch(cdp, "touchStart", at);
  await page.waitForTimeout(120);
  await touch(cdp, "touchEnd", at);
  return true;
}

// A phone with a notch: the safe-area insets (CSS pixels) the browser reports to the page's
// env(safe-area-inset-*), upright (the notch at the top, the home bar at the bottom) and turned
// (the notch on a side, the home bar at the bottom).
const c_Upright = { top: 47, right: 0, bottom: 34, left: 0 };
const c_Turned = { top: 0, right: 47, bottom: 21, left: 47 };
async function emulateNotch(cdp, insets) {
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: {
    top: insets.top, topMax: insets.top, right: insets.right, rightMax: insets.right,
    bottom: insets.bottom, bottomMax: insets.bottom, left: insets.left, leftMax: insets.left } });
}

// The buttons the hook lists that reach into an inset (screen pixels from the bottom left
// against CSS insets), as "name" strings.
async function buttonsInInsets(page, insets) {
  const { ratio, width, height } = await canvasBuffer(page);
  const slack = 0.5;
  return (await buttons(page)).filter((b) =>
    b.left < insets.left * ratio - slack || b.bottom < insets.bottom * ratio - slack ||
    b.left + b.width > width - insets.right * ratio + slack ||
    b.bottom + b.height > height - insets.top * ratio + slack).map((b) => b.name);
}

async function checkClearOfInsets(page, insets, where, expected) {
  const listed = (await buttons(page)).map((b) => b.name);
  const missing = expected.filter((name) => !listed.includes(name));
  const inside = await buttonsInInsets(page, insets);
  check(missing.length === 0 && inside.length === 0, `no button lies in an inset (${where})`,
        `listed ${listed.join(", ")}${missing.length ? `; missing ${missing.join(", ")}` : ""}` +
        `${inside.length ? `; in an inset: ${inside.join(", ")}` : ""}`);
}

// How the screenshot's pixels spread: the share of the page that is its plain background, the
// number of distinct colours (quantised), and the colour at a point (CSS pixels).
async function pixels(page, png, point) {
  return page.evaluate(async ({ data, point }) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const { data: rgba } = context.getImageData(0, 0, image.width, image.height);
    const colours = new Set();
    let background = 0;
    for (let i = 0; i < rgba.length; i += 4 * 7) {
      colours.add((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4));
      if (rgba[i] === 0x8f && rgba[i + 1] === 0xd3 && rgba[i + 2] === 0xff) background++;
    }
    const scale = image.width / window.innerWidth;
    const at = (Math.round(point.y * scale) * image.width + Math.round(point.x * scale)) * 4;
    return { colours: colours.size, background: background / (rgba.length / (4 * 7)),
             at: [rgba[at], rgba[at + 1], rgba[at + 2]] };
  }, { data: png.toString("base64"), point });
}

// ---- the page server ----
// One request for `path` with that Accept-Encoding (none when null), the body as sent.
function request(origin, path, acceptEncoding) {
  return new Promise((done, fail) => {
    const headers = acceptEncoding === null ? {} : { "Accept-Encoding": acceptEncoding };
    get(origin + path, { headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => done({ encoding: response.headers["content-encoding"] ?? null,
                                      vary: response.headers.vary, body: Buffer.concat(chunks) }));
    }).on("error", fail);
  }).then((sent) => ({ ...sent, decoded: sent.encoding === "br" ? brotliDecompressSync(sent.body)
                                       : sent.encoding === "gzip" ? gunzipSync(sent.body) : sent.body }));
}

// On a folder of its own: a file with both copies, one with none, and one whose copies are
// older than it (built again, not compressed again). Each copy goes only to a client that
// accepts its encoding, brotli first, and a stale copy to nobody.
async function checkServerEncodings() {
  const folder = mkdtempSync(join(tmpdir(), "cascade-serve-"));
  const server = await serve(folder);
  try {
    const bytes = Buffer.from("a ball, a bucket, a gate; ".repeat(400));
    for (const name of ["game.wasm", "bare.js", "stale.data"]) writeFileSync(join(folder, name), bytes);
    for (const name of ["game.wasm", "stale.data"]) {
      writeFileSync(join(folder, `${name}.br`), brotliCompressSync(bytes));
      writeFileSync(join(folder, `${name}.gz`), gzipSync(bytes));
    }
    const earlier = new Date(Date.now() - 60000);
    for (const suffix of [".br", ".gz"]) utimesSync(join(folder, `stale.data${suffix}`), earlier, earlier);
    const origin = `http://127.0.0.1:${server.address().port}/`;
    const cases = [
      ["game.wasm", null, null], ["game.wasm", "identity", null],
      ["game.wasm", "gzip, deflate, br", "br"], ["game.wasm", "gzip, deflate", "gzip"],
      ["game.wasm", "br;q=0, gzip;q=0.5", "gzip"], ["game.wasm", "GZip", "gzip"],
      ["game.wasm", "*", "br"], ["game.wasm", "*;q=0", null],
      ["bare.js", "gzip, br", null], ["stale.data", "gzip, br", null],
    ];
    const wrong = [];
    for (const [name, accept, expected] of cases) {
      const sent = await request(origin, name, accept);
      if (sent.encoding !== expected || !sent.decoded.equals(bytes) || sent.vary !== "Accept-Encoding") {
        wrong.push(`${name} for ${JSON.stringify(accept)}: ${sent.encoding ?? "as it is"}` +
                   `${sent.decoded.equals(bytes) ? "" : ", not the file's bytes"}`);
      }
    }
    check(wrong.length === 0, "the page server sends a compressed copy only to a client that accepts it",
          wrong.length ? wrong.join("; ") : `${cases.length} cases`);
  } finally {
    server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

async function main() {
  await checkServerEncodings();
  const server = await serve(buildDir);
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: findChromium(options.chromium),
    headless: true,
    args: chromiumArgs,
  });
  // A phone held upright: 390 × 844 CSS pixels at three device pixels each is too much for a
  // software renderer; two keeps the pixel ratio honest and the frame rate playable.
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  // How each file of the first visit came: "br", "gzip" or "none".
  const encodings = new Map();
  page.on("response", (response) => {
    const name = new URL(response.url()).pathname.slice(1) || "index.html";
    if (!encodings.has(name)) encodings.set(name, response.headers()["content-encoding"] ?? "none");
  });
  const cdp = await context.newCDPSession(page);

  try {
    // The menu draws, on a phone with a notch.
    await emulateNotch(cdp, c_Upright);
    await page.goto(origin);
    await page.waitForFunction(() => window.cascade.firstFrameMs !== null, null, { timeout: 30000 });
    const firstFrameMs = await page.evaluate(() => window.cascade.firstFrameMs);
    console.log(`start: first menu frame ${Math.round(firstFrameMs)} ms after navigation`);
    const heavy = ["index.html", "cascade.js", "cascade.wasm", "cascade.data"];
    check(heavy.every((name) => ["br", "gzip"].includes(encodings.get(name))),
          "the page loads from the compressed copies",
          [...encodings].map(([name, encoding]) => `${name} ${encoding}`).join(", "));
    const size = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return { width: canvas.width, height: canvas.height, css: [innerWidth, innerHeight],
               ratio: devicePixelRatio };
    });
    check(size.width === size.css[0] * size.ratio && size.height === size.css[1] * size.ratio,
          "the canvas fills the screen at the device pixel ratio", JSON.stringify(size));
    await waitFor(page, (now) => now.state === "menu", "the menu is up", 10000);
    await page.waitForTimeout(1500); // the menu's fade-in
    const menuShot = await page.screenshot({ path: join(artifacts, "web_menu.png") });
    const menu = await pixels(page, menuShot, { x: 0, y: 0 });
    check(menu.colours > 40 && menu.background < 0.5, "the menu is drawn, not a blank page",
          `${menu.colours} colours, ${Math.round(menu.background * 100)}% background`);
    const bottomLeft = { x: 4, y: 844 - 4 };
    const playerBottom = (await pixels(page, menuShot, bottomLeft)).at;

    // The privacy notice of a first visit is a modal card: while it shows, only its button can
    // be pressed; then the menu's buttons are, clear of the notch and the home bar.
    const underCard = (await buttons(page)).map((button) => button.name);
    check(underCard.includes("CardFinishButton") && !underCard.includes("PlayButton"),
          "the hook lists only what can be pressed under the privacy card", underCard.join(", "));
    await checkClearOfInsets(page, c_Upright, "the privacy card, upright", ["CardFinishButton"]);
    if (await tapButton(page, cdp, "CardFinishButton")) await page.waitForTimeout(800);
    check((await buttons(page)).some((button) => button.name === "PlayButton"),
          "the menu offers Play once the card is gone");
    await page.screenshot({ path: join(artifacts, "web_menu_notch.png") });
    await checkClearOfInsets(page, c_Upright, "the menu, upright", ["PlayButton", "SettingsButton"]);
    check(await tapButton(page, cdp, "PlayButton"), "Play can be tapped");
    const started = await waitFor(page, (now) => now.state === "playing", "a tap on Play starts the level", 10000);
    const sound = await waitFor(page, (now) => now.audio === "running", "the first touch unlocks the sound", 5000);
    if (sound) check(true, "the first touch unlocks the sound");

    // A held touch pours, a drag steers.
    if (started) {
      await waitFor(page, (now) => now.bucketBalls > 0, "the first bucket holds balls", 15000);
      const before = await status(page);
      const middle = { x: 195, y: 500 };
      await touch(cdp, "touchStart", middle);
      await page.waitForTimeout(2500); // control comes after a short delay
      for (let step = 1; step <= 10; step++) {
        await touch(cdp, "touchMove", { x: middle.x + step * 8, y: middle.y });
        await page.waitForTimeout(60);
      }
      await page.waitForTimeout(500);
      const pouring = await status(page);
      await page.screenshot({ path: join(artifacts, "web_pouring.png") });
      check(pouring.pressed && pouring.bucketBalls < before.bucketBalls, "a held touch pours",
            `${before.bucketBalls} → ${pouring.bucketBalls} balls in the bucket`);
      check(pouring.bucketX > before.bucketX + 0.2, "a drag to the right steers the bucket right",
            `x ${before.bucketX} → ${pouring.bucketX}`);

      // Hidden, the game stops; shown, it goes on where it was.
      const other = await context.newPage();
      await other.bringToFront();
      await other.waitForTimeout(300);
      const hidden = await page.evaluate(() => document.visibilityState);
      if (hidden !== "hidden") {
        // Some headless builds keep every tab visible: hide the page the way a phone does.
        await page.evaluate(() => {
          Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
          Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
          document.dispatchEvent(new Event("visibilitychange"));
        });
      }
      console.log(`hidden by ${hidden === "hidden" ? "another tab in front" : "a visibilitychange event"}`);
      const pausedAt = await waitFor(page, (now) => now.paused, "hiding the page pauses", 5000);
      await page.waitForTimeout(1500);
      const whileHidden = await status(page);
      check(whileHidden.paused && whileHidden.state === "paused", "hiding the page pauses the game",
            JSON.stringify({ state: whileHidden.state, paused: whileHidden.paused }));
      check(pausedAt !== null && whileHidden.time === pausedAt.time &&
            whileHidden.frames - pausedAt.frames <= 1, "no game time passes while hidden",
            `${pausedAt?.time} → ${whileHidden.time} s`);
      if (hidden !== "hidden") {
        await page.evaluate(() => {
          delete document.hidden;
          delete document.visibilityState;
          document.dispatchEvent(new Event("visibilitychange"));
        });
      }
      await page.bringToFront();
      await other.close();
      const shown = await waitFor(page, (now) => !now.paused, "showing the page resumes", 5000);
      if (shown) {
        check(shown.state === "playing" && shown.time - whileHidden.time < 0.5,
              "the game resumes where it was", `${shown.state}, ${(shown.time - whileHidden.time).toFixed(3)} s on`);
      }
      await page.waitForTimeout(1000);
      const later = await status(page);
      check(later.time > shown?.time, "time runs again after resuming");

      // The game let go of the finger when it paused (a touch can end unseen while the page is
      // away): lift it, and play the level out, holding while the bucket has balls and lifting
      // when it is empty.
      await touch(cdp, "touchEnd", middle);
      let holding = false;
      const until = Date.now() + 240000;
      let result = null;
      const trace = [];
      while (Date.now() < until) {
        const now = await status(page);
        const last = trace[trace.length - 1];
        if (!last || last.state !== now.state || last.score !== now.score ||
            (last.bucketBalls === 0) !== (now.bucketBalls === 0)) trace.push(now);
        if (now.state === "win" || now.state === "lose") {
          result = now;
          break;
        }
        if (holding && now.bucketBalls === 0) {
          await touch(cdp, "touchEnd", middle);
          holding = false;
        } else if (!holding && now.state === "playing" && now.bucketBalls > 0) {
          await touch(cdp, "touchStart", middle);
          holding = true;
        }
        await page.waitForTimeout(250);
      }
      if (holding) await touch(cdp, "touchEnd", middle);
      if (check(result !== null, "the level ends with its result on the page's hook",
                result ? `${result.state}, score ${result.score}, ${result.stars} stars`
                       : `the way there: ${trace.map((t) => JSON.stringify(t)).join(" ")}`)) {
        console.log(`result: ${result.state} score=${result.score} stars=${result.stars} level=${result.level}`);
      }
      await page.waitForTimeout(1500);
      await page.screenshot({ path: join(artifacts, "web_result.png") });

      // A reload keeps the progress: the level reached and the games played.
      const saved = await status(page);
      await page.reload();
      await page.waitForFunction(() => window.cascade.firstFrameMs !== null, null, { timeout: 30000 });
      const reloaded = await waitFor(page, (now) => now.state === "menu", "the menu is back after a reload", 10000);
      if (reloaded) {
        check(reloaded.level === saved.level && reloaded.games === saved.games && saved.games >= 1,
              "a reload keeps the level reached and the games played",
              `level ${saved.level} → ${reloaded.level}, games ${saved.games} → ${reloaded.games}`);
      }
      await page.screenshot({ path: join(artifacts, "web_reloaded.png") });

      // The phone turned on its side: the canvas follows, at the same pixel ratio, and the
      // menu moves clear of the side insets.
      await emulateNotch(cdp, c_Turned);
      await page.setViewportSize({ width: 844, height: 390 });
      await page.waitForTimeout(700);
      await checkClearOfInsets(page, c_Turned, "the menu, turned", ["PlayButton", "SettingsButton"]);
      const turned = await page.evaluate(() => [document.getElementById("canvas").width,
                                                document.getElementById("canvas").height]);
      check(turned[0] === 844 * 2 && turned[1] === 390 * 2, "the canvas follows a turn of the phone",
            turned.join("x"));
      await page.screenshot({ path: join(artifacts, "web_landscape.png") });
      await emulateNotch(cdp, c_Upright);
      await page.setViewportSize({ width: 390, height: 844 });
      await page.waitForTimeout(700);

      // The mouse is a finger too: a click on Play starts the level.
      await page.waitForTimeout(1000);
      const again = (await buttons(page)).find((button) => button.name === "PlayButton");
      if (check(again !== undefined, "Play is offered again after the reload")) {
        const at = await toPage(page, again.x, again.y);
        await page.mouse.click(at.x, at.y);
        if (await waitFor(page, (now) => now.state === "playing", "a mouse click on Play starts the level", 10000)) {
          check(true, "a mouse click on Play starts the level");
          // In play: Retry and the gear sit clear of the notch, upright and turned.
          await page.waitForTimeout(600);
          await checkClearOfInsets(page, c_Upright, "in play, upright", ["ReplayButton", "SettingsGear"]);
          await page.screenshot({ path: join(artifacts, "web_notch_playing.png") });
          await emulateNotch(cdp, c_Turned);
          await page.setViewportSize({ width: 844, height: 390 });
          await page.waitForTimeout(700);
          await checkClearOfInsets(page, c_Turned, "in play, turned", ["ReplayButton", "SettingsGear"]);
          await page.screenshot({ path: join(artifacts, "web_notch_playing_turned.png") });
          await emulateNotch(cdp, c_Upright);
          await page.setViewportSize({ width: 390, height: 844 });
        }
      }
    }

    // The same seed builds the same level here and on the desktop.
    if (options.native) {
      const seedPage = await context.newPage();
      await seedPage.goto(origin + "?headless&frames=5&seed=7&dump-level=/level.json");
      await seedPage.waitForFunction(() => window.cascade.ended !== null, null, { timeout: 30000 });
      const inBrowser = await seedPage.evaluate(() => window.cascade.readFile("/level.json"));
      await seedPage.close();
      const folder = mkdtempSync(join(tmpdir(), "cascade-dump-"));
      try {
        execFileSync(resolve(options.native), ["--headless", "--frames", "5", "--seed", "7",
          "--dump-level", join(folder, "level.json"), "--data-dir", join(folder, "data")],
          { stdio: "ignore" });
        const native = readFileSync(join(folder, "level.json"), "utf8");
        check(native === inBrowser, "seed 7 builds the same level in the browser and natively",
              `${inBrowser.length} and ${native.length} bytes`);
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    }
    // The stand-in ads are for testers: a player's page has no banner over the bottom of the
    // screen; ?test-ads brings it back, and so does the debug panel's switch during a run.
    const isBanner = (rgb) => Math.abs(rgb[0] - 0x1d) + Math.abs(rgb[1] - 0x2b) + Math.abs(rgb[2] - 0x53) < 24;
    const bannerAfter = async (address, before) => {
      const other = await context.newPage();
      other.on("pageerror", (error) => errors.push(error.message));
      const otherCdp = await context.newCDPSession(other);
      await other.goto(origin + address);
      await other.waitForFunction(() => window.cascade.firstFrameMs !== null, null, { timeout: 30000 });
      await waitFor(other, (now) => now.state === "menu", `the menu is up (${address || "plain"})`, 10000);
      await other.waitForTimeout(1500);
      const did = await before(other, otherCdp);
      const shot = await other.screenshot({ path: join(artifacts, `web_banner_${address ? "address" : "switch"}.png`) });
      const bottom = (await pixels(other, shot, bottomLeft)).at;
      await other.close();
      return { did, bottom };
    };
    const byAddress = await bannerAfter("?test-ads", async () => true);
    const bySwitch = await bannerAfter("", async (other, otherCdp) => {
      const corner = await toPage(other, 20, 20);
      for (let tap = 0; tap < 4; tap++) {
        await touch(otherCdp, "touchStart", corner);
        await other.waitForTimeout(80);
        await touch(otherCdp, "touchEnd", corner);
        await other.waitForTimeout(120);
      }
      const switched = await tapButton(other, otherCdp, "TestAdsSwitch");
      const closed = await tapButton(other, otherCdp, "DebugCloseButton");
      await other.waitForTimeout(500);
      return switched && closed;
    });
    check(!isBanner(playerBottom), "a player's page has no banner", `bottom left ${playerBottom}`);
    check(isBanner(byAddress.bottom), "?test-ads shows the stand-in banner at the bottom",
          `bottom left ${byAddress.bottom}`);
    check(bySwitch.did && isBanner(bySwitch.bottom),
          "the debug panel's TestAds switch shows the banner at once",
          `switched ${bySwitch.did}, bottom left ${bySwitch.bottom}`);

    // A phone of pixel ratio 3: the canvas draws two device pixels per CSS pixel, the
    // tuning's cap, and a tap still lands on the button under the finger.
    const sharp = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const sharpPage = await sharp.newPage();
    sharpPage.on("pageerror", (error) => errors.push(error.message));
    const sharpCdp = await sharp.newCDPSession(sharpPage);
    await sharpPage.goto(origin);
    await sharpPage.waitForFunction(() => window.cascade.firstFrameMs !== null, null, { timeout: 30000 });
    await waitFor(sharpPage, (now) => now.state === "menu", "the menu is up at a pixel ratio of 3", 10000);
    await sharpPage.waitForTimeout(1500);
    const buffer = await canvasBuffer(sharpPage);
    check(buffer.deviceRatio === 3 && buffer.width <= 2 * buffer.css[0] &&
          buffer.height <= 2 * buffer.css[1] && buffer.width >= 2 * buffer.css[0] - 1,
          "at a pixel ratio of 3 the drawing buffer is twice the canvas's CSS size",
          `${buffer.width}x${buffer.height} for ${buffer.css.join("x")} CSS pixels at ${buffer.deviceRatio}`);
    await sharpPage.screenshot({ path: join(artifacts, "web_ratio3_menu.png") });
    const tapped = await tapButton(sharpPage, sharpCdp, "CardFinishButton");
    await sharpPage.waitForTimeout(800);
    check(tapped && (await buttons(sharpPage)).some((button) => button.name === "PlayButton"),
          "a tap lands on its button on the capped canvas", `card button found: ${tapped}`);
    await sharp.close();
    check(errors.length === 0, "the page raised no error", errors.join("; "));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures === 0 ? "browser test: all passed" : `browser test: ${failures} failed`);
  console.log(`screenshots: ${artifacts}`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
