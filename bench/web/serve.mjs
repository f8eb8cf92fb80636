// The built site as a school's web server would serve it: every response that
// compresses sent gzip-compressed (zlib level 6, Apache's and zlib's default),
// with a validator, so that a second request for the same file is answered
// "not modified". Beside the site, the benchmark's own pages. The server counts
// what it writes, on the wire, headers and all.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
  '.ttf': 'font/ttf', '.otf': 'font/otf', '.bmp': 'image/bmp', '.cur': 'image/x-icon', '.ico': 'image/x-icon',
  '.png': 'image/png', '.sf2': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.copyright': 'text/plain', '.LICENSE': 'text/plain', '': 'text/plain',
};
// PNG is compressed already; a server's gzip gains nothing on it and leaves it.
const stored = new Set(['.png']);

// extra: { '/name': file } served beside the site.
export async function serve(folder, extra = {}) {
  const cache = new Map();
  const sockets = new Set();
  let log = [];

  function entry(file) {
    const stat = statSync(file);
    const known = cache.get(file);
    if (known && known.mtime === stat.mtimeMs)
      return known;
    const raw = readFileSync(file);
    const made = {
      mtime: stat.mtimeMs, raw, gz: stored.has(extname(file)) ? null : gzipSync(raw, { level: 6 }),
      etag: `"${createHash('sha1').update(raw).digest('hex').slice(0, 16)}"`,
      modified: new Date(stat.mtimeMs).toUTCString(),
    };
    cache.set(file, made);
    return made;
  }

  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    let file = extra[path] || join(folder, path);
    if (existsSync(file) && statSync(file).isDirectory())
      file = join(file, 'index.html');
    if (!(extra[path] || file.startsWith(folder)) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const it = entry(file);
    const zipped = it.gz && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      ETag: it.etag, 'Last-Modified': it.modified, Vary: 'Accept-Encoding',
    };
    if (request.headers['if-none-match'] === it.etag) {
      log.push({ path, status: 304, body: 0, raw: it.raw.length });
      response.writeHead(304, headers).end();
      return;
    }
    const body = zipped ? it.gz : it.raw;
    if (zipped)
      headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    log.push({ path, status: 200, body: body.length, raw: it.raw.length });
    response.writeHead(200, headers).end(body);
  });
  server.on('connection', socket => sockets.add(socket));
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));

  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    // What was served since the last reset: each response, and the bytes on the wire.
    served() {
      let wire = 0;
      for (const socket of sockets)
        wire += socket.bytesWritten;
      return { responses: log, wire };
    },
    reset() {
      log = [];
      for (const socket of sockets)
        socket.destroy();
      sockets.clear();
    },
    close() {
      for (const socket of sockets)
        socket.destroy();
      return new Promise(resolve => server.close(resolve));
    },
  };
}
