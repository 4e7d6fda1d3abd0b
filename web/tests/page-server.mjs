// What the browser tests share, and what `make serve-web` runs: a static server for the build
// folder on 127.0.0.1, and the system's Chromium with the flags this machine's closed network
// needs. The server sends a file's brotli (.br) or gzip (.gz) copy, written beside it by `make
// web`, to a browser that accepts that encoding, as a host set up as the README says would.
//
//   node web/tests/page-server.mjs [--build build-web] [--port 8765]
import { execFileSync } from "node:child_process";
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { parseArgs } from "node:util";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".webmanifest": "application/manifest+json" };

// The encodings the server has copies for, in the order it prefers them, and their files.
const c_Encodings = [{ name: "br", suffix: ".br" }, { name: "gzip", suffix: ".gz" }];

// The content codings an Accept-Encoding header takes: each named one (or "*") not refused
// with q=0.
export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of (header ?? "").split(",")) {
    const [name, ...parameters] = part.trim().toLowerCase().split(";");
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

// The copy of `file` to send for that Accept-Encoding: { path, encoding } (encoding null for
// the file itself). A copy older than its file is stale (the page was built again without
// compressing it) and is not sent.
export function chooseCopy(file, acceptEncoding) {
  const accepted = acceptedEncodings(acceptEncoding);
  const built = statSync(file).mtimeMs;
  for (const { name, suffix } of c_Encodings) {
    if (!accepted.has(name) && !accepted.has("*")) continue;
    const copy = file + suffix;
    if (existsSync(copy) && statSync(copy).mtimeMs >= built) return { path: copy, encoding: name };
  }
  return { path: file, encoding: null };
}

// Serves the files under `root` (nothing outside it) on `port` (0: one the system picks);
// resolves to the listening server. `isolated` makes the page cross-origin isolated, where the
// browser's clock reads to 5 µs instead of 100 µs: the benchmark times frames of a tenth of a
// millisecond.
export function serve(root, port = 0, { isolated = false } = {}) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = join(root, path.endsWith("/") ? path + "index.html" : path);
    if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const copy = chooseCopy(file, request.headers["accept-encoding"]);
    const headers = { "Content-Type": types[extname(file)] ?? "application/octet-stream",
                      "Content-Length": statSync(copy.path).size, "Vary": "Accept-Encoding" };
    if (copy.encoding) headers["Content-Encoding"] = copy.encoding;
    if (isolated) {
      headers["Cross-Origin-Opener-Policy"] = "same-origin";
      headers["Cross-Origin-Embedder-Policy"] = "require-corp";
    }
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    createReadStream(copy.path).pipe(response);
  });
  return new Promise((done) => server.listen(port, "127.0.0.1", () => done(server)));
}

// The Chromium to drive: the one named, else $CHROMIUM, else the first on PATH.
export function findChromium(named) {
  if (named) return named;
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no Chromium on PATH (install Debian's chromium, or set CHROMIUM)");
}

// No calls home (they would be refused here, many at a time), WebGL on the CPU.
export const chromiumArgs = ["--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run", "--disable-quic", "--use-angle=swiftshader",
  "--enable-unsafe-swiftshader"];

// Run on its own: serve a build folder until stopped.
if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const { values } = parseArgs({ options: { build: { type: "string", default: "build-web" },
                                            port: { type: "string", default: "8765" } } });
  const root = resolve(values.build);
  if (!existsSync(join(root, "index.html"))) {
    console.error(`page-server: no index.html in ${root}: build the page first (make web)`);
    process.exit(1);
  }
  const server = await serve(root, Number(values.port));
  console.log(`Serving ${root} on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
