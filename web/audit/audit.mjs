// Audits the built page as a phone's browser sees it: installable (manifest, icons, service
// worker), accessibility, best practices. Serves the site on 127.0.0.1, runs the audit in
// Debian's Chromium (a phone's screen, its slower processor simulated), writes the JSON
// report, prints the scores, and fails when the page is not installable or a score is under
// 90. Usage: node web/audit/audit.mjs SITE_DIR REPORT.json
import { writeFile } from 'node:fs/promises';
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import { serve } from '../serve.mjs';

const [site, report] = process.argv.slice(2);
if (!site || !report) {
  console.error('usage: node web/audit/audit.mjs SITE_DIR REPORT.json');
  process.exit(2);
}
const server = await serve([site], { port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
               '--ignore-gpu-blocklist'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const chrome = await chromeLauncher.launch({ chromePath: '/usr/bin/chromium', chromeFlags: flags });
let failed = false;
try {
  const result = await lighthouse(url, {
    port: chrome.port, output: 'json', logLevel: 'error',
    onlyCategories: ['pwa', 'accessibility', 'best-practices'],
  });
  const lhr = result.lhr;
  await writeFile(report, result.report);
  const score = (c) => Math.round(100 * (lhr.categories[c]?.score ?? 0));
  const installable = lhr.audits['installable-manifest'];
  console.log(`audit of ${url} (Lighthouse ${lhr.lighthouseVersion}, ${lhr.environment.hostUserAgent})`);
  console.log(`  installable: ${installable?.score === 1 ? 'yes' : 'NO'}`);
  for (const c of ['accessibility', 'best-practices', 'pwa']) console.log(`  ${c}: ${score(c)}`);
  for (const [id, a] of Object.entries(lhr.audits))
    if (a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative' &&
        a.scoreDisplayMode !== 'notApplicable' && a.scoreDisplayMode !== 'manual')
      console.log(`  not passed: ${id}: ${a.title}`);
  failed = installable?.score !== 1 || score('accessibility') < 90 || score('best-practices') < 90;
  if (lhr.runtimeError) {
    console.error('audit: ' + lhr.runtimeError.message);
    failed = true;
  }
} finally {
  await chrome.kill();
  server.close();
}
process.exit(failed ? 1 : 0);
