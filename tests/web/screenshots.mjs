// Takes the README's pictures of the page in Debian's chromium: at phone width with a result,
// at desktop width, and the error dialog. Usage (tests/web/run.sh sets the variables):
//   node tests/web/screenshots.mjs OUTPUT_FOLDER
import path from 'node:path';

import { launchChromium, serve } from './support.mjs';

const output = path.resolve(process.argv[2] ?? 'docs');
const server = await serve();
const browser = await launchChromium();
try {
  const page = browser.context.pages()[0] ?? await browser.context.newPage();
  const fill = async (id, text) => {
    await page.focus(`#${id}`);
    await page.keyboard.press('Control+A');
    await page.keyboard.type(text);
  };
  await page.goto(server.url);
  await fill('Edit1', '100');
  await fill('Edit2', '3');
  await fill('Edit3', '5');
  await fill('ComboBox1', 'D');
  await page.click('#Button1');
  await page.waitForFunction(() => document.getElementById('Edit4').value.endsWith(' lt'));
  // The working opened, as an engineer checking the figure has it.
  await page.click('#Working summary');
  await page.focus('#Button1');
  await page.screenshot({ path: path.join(output, 'web-phone.png') });

  await page.setViewportSize({ width: 900, height: 680 });
  await page.screenshot({ path: path.join(output, 'web-desktop.png') });

  await fill('Edit1', 'x');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await page.click('#Button1');
  await page.getByRole('alertdialog').waitFor();
  await page.screenshot({ path: path.join(output, 'web-error.png') });
  console.log(`screenshots written to ${output}`);
} finally {
  await browser.close();
  server.stop();
}
