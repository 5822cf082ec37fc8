// Serves the built page (build/web/site) over HTTP, each file with its type (a browser
// compiles WebAssembly only when served as application/wasm), nothing outside the folder.
// Usage: node web/serve.mjs SITE_DIR [--lan] [--port N]
//   on 127.0.0.1 by default; --lan listens on every interface, so a phone on the same
//   network can open one of the addresses it prints.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.jsonl': 'application/x-ndjson', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
  '.css': 'text/css', '.webmanifest': 'application/manifest+json',
};

// Serves the files of the roots (the first that has the path). Resolves to the server.
// headers: more headers on every file (a benchmark's cross-origin isolation).
export async function serve(roots, { host = '127.0.0.1', port = 0, headers = {} } = {}) {
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const relative = normalize(path === '/' ? '/index.html' : path).replace(/^[/\\]+/, '');
    if (relative.split(sep).includes('..') || relative.includes('\0')) {
      response.writeHead(403).end();
      return;
    }
    for (const root of roots) {
      const file = join(root, relative);
      try {
        if (!(await stat(file)).isFile()) continue;
        const body = await readFile(file);
        response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream',
                                  'Content-Length': body.length, 'Cache-Control': 'no-cache', ...headers });
        response.end(body);
        return;
      } catch { /* the next root */ }
    }
    response.writeHead(404).end();
  });
  await new Promise((done, fail) => { server.once('error', fail); server.listen(port, host, done); });
  return server;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const site = args.find((a) => !a.startsWith('--') && !/^\d+$/.test(a));
  const lan = args.includes('--lan');
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
  if (!site || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.mjs SITE_DIR [--lan] [--port N]');
    process.exit(2);
  }
  try {
    await stat(join(site, 'index.html'));
  } catch {
    console.error(`serve: ${site}/index.html is missing; build the web preset first`);
    process.exit(2);
  }
  const server = await serve([site], { host: lan ? '0.0.0.0' : '127.0.0.1', port }).catch((e) => {
    console.error(`serve: cannot listen on port ${port}: ${e.message}`);
    process.exit(1);
  });
  const at = server.address().port;
  if (!lan) {
    console.log(`Spookhide is served at http://127.0.0.1:${at}/ (Ctrl+C stops it)`);
  } else {
    const addresses = Object.values(networkInterfaces()).flat()
      .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => `http://${a.address}:${at}/`);
    console.log('Spookhide is served to the local network; open one of these on the phone:');
    for (const a of addresses.length ? addresses : [`http://<this machine's address>:${at}/`])
      console.log('  ' + a);
    console.log('(and on this machine http://127.0.0.1:' + at + '/; Ctrl+C stops it)');
  }
}
