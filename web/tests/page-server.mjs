// What the browser tests share: a static server for the build folder on 127.0.0.1 (a port the
// system picks), and the system's Chromium with the flags this machine's closed network needs.
import { execFileSync } from "node:child_process";
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".webmanifest": "application/manifest+json" };

// Serves the files under `root` (nothing outside it); resolves to the listening server.
export function serve(root) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = join(root, path.endsWith("/") ? path + "index.html" : path);
    if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
    createReadStream(file).pipe(response);
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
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
