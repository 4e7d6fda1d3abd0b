// The browser's speed against the desktop's, on this machine: runs the cases of web/bench.html
// natively (`cascade --headless --draw-list … --frame-stats`) and in headless Chromium
// (bench.html), both building each frame's draw list and drawing nothing, the median of several
// runs each, and prints one line a case:
//   web-bench case=physics native_ms=1.58 web_ms=2.31 ratio=1.46 (mean frame)
// and the download: the size of everything the page loads, as it is and as the brotli and gzip
// copies `make web` writes beside it (what `make serve-web` sends a browser that accepts them).
//
//   node web/tests/web-bench.mjs [--build build-web] [--native build/cascade] [--runs 3]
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
    runs: { type: "string", default: "3" },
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
