// The browser's speed against the desktop's, on this machine: runs the cases of web/bench.html
// natively (`cascade --headless --draw-list … --frame-stats`) and in headless Chromium
// (bench.html), both building each frame's draw list and drawing nothing, the median of several
// runs each, and prints one line a case:
//   web-bench case=physics native_ms=1.58 web_ms=2.31 ratio=1.46 (mean frame)
// and the download: the size of everything the page loads, as it is and as the brotli and gzip
// copies `make web` writes beside it (what `make serve-web` sends a browser that accepts them).
// Then a phone's pixels: the page autoplaying, drawn, on a 390×844 screen of pixel ratio 3 with
// the CPU throttled four times, and the share of its frames that miss 20 ms (a 60 Hz frame and
// a few ms of grace); the bench fails when that share is above c_MaxMissedShare in the best of
// three tries.
//
//   node web/tests/web-bench.mjs [--build build-web] [--native build/cascade] [--runs 5]
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { parseArgs } from "node:util";
import { chromiumArgs, findChromium, serve } from "./page-server.mjs";

const { values: options } = parseArgs({
  options: {
    build: { type: "string", default: "build-web" },
    native: { type: "string", default: "build/cascade" },
    runs: { type: "string", default: "5" },
    chromium: { type: "string" },
  },
});
const buildDir = resolve(options.build);
const runs = Number(options.runs);

// The cases of bench.html, as command lines.
const cases = [
  { name: "physics", args: ["--demo", "physics", "--headless", "--draw-list", "--frames", "600", "--frame-stats"],
    what: "600-ball physics demo, mean frame" },
  { name: "game", args: ["--autoplay", "--levels", "1", "--seed", "7", "--headless", "--draw-list",
          "--frame-stats"],
    what: "autoplayed level, mean frame" },
];

function parseStats(output) {
  const line = output.split("\n").find((text) => text.startsWith("frame-stats "));
  if (!line) throw new Error("no frame-stats line in:\n" + output);
  return Object.fromEntries(line.split(" ").slice(1).map((pair) => {
    const [key, value] = pair.split("=");
    return [key, Number(value)];
  }));
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function runNative(entry) {
  const all = [];
  for (let i = 0; i < runs; i++) {
    const folder = mkdtempSync(join(tmpdir(), "cascade-bench-"));
    try {
      const output = execFileSync(resolve(options.native), [...entry.args, "--data-dir", folder],
                                  { encoding: "utf8" });
      all.push(parseStats(output));
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  }
  return { mean_ms: median(all.map((s) => s.mean_ms)), heavy_ms: median(all.map((s) => s.heavy_ms)),
           frames: all[0].frames };
}

async function runBrowser() {
  const server = await serve(buildDir, 0, { isolated: true });
  const browser = await chromium.launch({
    executablePath: findChromium(options.chromium), headless: true,
    args: chromiumArgs });
  try {
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/bench.html?runs=${runs}`);
    await page.waitForFunction(() => window.benchResults !== null, null, { timeout: 600000 });
    const results = await page.evaluate(() => window.benchResults);
    if (results.error) throw new Error(results.error);
    return results;
  } finally {
    await browser.close();
    server.close();
  }
}

// A phone that keeps 60 Hz misses a frame now and then, not one in twenty.
const c_MaxMissedShare = 0.05;
const c_MissedMs = 20;

// The animation frames' intervals of the page playing, drawn, as a phone of ratio 3 shows it
// with a CPU four times slower, over `seconds` of play once the first frame is up.
async function runPhone(seconds = 8) {
  const server = await serve(buildDir);
  const browser = await chromium.launch({
    executablePath: findChromium(options.chromium), headless: true, args: chromiumArgs });
  try {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html?autoplay&levels=1&seed=7`);
    await page.waitForFunction(() => window.cascade.firstFrameMs !== null, null, { timeout: 120000 });
    await page.waitForTimeout(1000); // past the first frames, which make sounds, sprites and fonts
    return await page.evaluate((ms) => new Promise((done) => {
      const intervals = [];
      let previous = null;
      const end = performance.now() + ms;
      const tick = (now) => {
        if (previous !== null) intervals.push(now - previous);
        previous = now;
        if (now < end) requestAnimationFrame(tick);
        else {
          const canvas = document.getElementById("canvas");
          done({ intervals, width: canvas.width, height: canvas.height,
                 ended: window.cascade.ended });
        }
      };
      requestAnimationFrame(tick);
    }), seconds * 1000);
  } finally {
    await browser.close();
    server.close();
  }
}

function download() {
  // What the page loads on a first visit (the service worker fetches the same files again).
  const files = ["index.html", "cascade.js", "cascade.wasm", "cascade.data", "sw.js",
                 "manifest.webmanifest"];
  const size = (path) => {
    if (!existsSync(path)) throw new Error(`${path} is missing: build the page with make web`);
    return statSync(path).size;
  };
  let raw = 0, brotli = 0, gzip = 0;
  for (const name of files) {
    const path = join(buildDir, name);
    raw += size(path);
    brotli += size(`${path}.br`);
    gzip += size(`${path}.gz`);
  }
  const kb = (n) => (n / 1024).toFixed(0) + " KiB";
  console.log(`web-bench download raw=${kb(raw)} brotli=${kb(brotli)} gzip=${kb(gzip)}`);
}

download();
const web = await runBrowser();
for (const entry of cases) {
  const native = runNative(entry);
  const inBrowser = web.find((result) => result.name === entry.name);
  for (const figure of ["mean_ms", "heavy_ms"]) {
    console.log(`web-bench case=${entry.name} figure=${figure} native=${native[figure].toFixed(3)} ` +
                `web=${inBrowser[figure].toFixed(3)} ratio=${(inBrowser[figure] / native[figure]).toFixed(2)} ` +
                `frames=${native.frames}/${inBrowser.frames}`);
  }
}

// A loaded machine only adds missed frames, never takes them away: the best of a few tries is
// the page's own figure.
let phone = null;
let missed = 1;
for (let attempt = 0; attempt < 3 && missed > c_MaxMissedShare; attempt++) {
  phone = await runPhone();
  if (phone.ended !== null) {
    console.error("web-bench: the phone's level ended before its frames were timed");
    process.exit(1);
  }
  missed = phone.intervals.filter((ms) => ms > c_MissedMs).length / phone.intervals.length;
  const meanMs = phone.intervals.reduce((a, b) => a + b, 0) / phone.intervals.length;
  console.log(`web-bench case=phone screen=390x844@3 cpu=4x canvas=${phone.width}x${phone.height} ` +
              `frames=${phone.intervals.length} mean_interval_ms=${meanMs.toFixed(2)} ` +
              `missed_${c_MissedMs}ms=${(100 * missed).toFixed(1)}% (at most ${100 * c_MaxMissedShare}%)`);
}
if (missed > c_MaxMissedShare) {
  console.error(`web-bench: ${(100 * missed).toFixed(1)}% of the phone's frames missed ${c_MissedMs} ms ` +
                "in the best of three tries");
  process.exit(1);
}
