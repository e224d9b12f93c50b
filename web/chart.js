// The chart beside the check: V and Vn against the number of storeys, the tanks of each drawn as
// steps, today's storeys marked and the count from which the valve no longer serves. An inline
// SVG for the eye, and the same values as a table for a screen reader; drawn on the page and on
// the printed record alike. The values and their texts are the module's (tankChart).
import { element } from './dom.js';

const SVG = 'http://www.w3.org/2000/svg';
// The drawing's size in its own units: about a phone's column, so that its text is as large as
// the page's small print.
const WIDTH = 300;
const HEIGHT = 210;
const PLOT = { left: 44, right: 10, top: 22, bottom: 32 };

const svg = (name, attributes = {}, text = '') => {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    node.setAttribute(key, String(value));
  }
  node.textContent = text;
  return node;
};

// A tank's litres in all, from its text: "100", or "2×1000" for two of 1000; null for none.
const tankLitres = (tank) => {
  const parts = /^(?:([0-9]+)×)?([0-9]+)$/.exec(tank ?? '');
  return parts === null ? null : Number(parts[1] ?? 1) * Number(parts[2]);
};

// A step of round size for about `count` ticks up to `top`: 1, 2 or 5 times a power of ten.
function tickStep(top, count) {
  const rough = top / count;
  const power = 10 ** Math.floor(Math.log10(rough));
  return [1, 2, 5, 10].map((m) => m * power).find((step) => step >= rough);
}

// An axis's litres, whole and without grouping, as the tanks are written.
const axisNumber = (value) => String(Math.round(value));

// How many drawings were made, so that each has ids of its own.
let drawn = 0;

// The SVG of `chart` (tankChart's answer with its sizing).
function drawing(chart, storeys) {
  const { rows, valveFailsFrom } = chart;
  const last = rows[rows.length - 1].storeys;
  const values = rows.flatMap((row) => [row.volumeValue, row.vesselValue, tankLitres(row.tank),
    tankLitres(row.vesselTank)]).filter((value) => Number.isFinite(value) && value > 0);
  // Vn grows without bound as the valve's margin closes: the scale stops at three times the
  // largest V (or its tank), and what goes above is cut at the top.
  const ruleValues = rows.flatMap((row) => [row.volumeValue, tankLitres(row.tank)])
    .filter((value) => Number.isFinite(value) && value > 0);
  const highest = Math.min(Math.max(1, ...values), 3 * Math.max(1, ...ruleValues));
  const step = tickStep(highest, 4);
  const top = Math.ceil(highest / step) * step;
  const width = WIDTH - PLOT.left - PLOT.right;
  const height = HEIGHT - PLOT.top - PLOT.bottom;
  const x = (n) => PLOT.left + (last === 1 ? width / 2 : ((n - 1) / (last - 1)) * width);
  const y = (litres) => PLOT.top + height - (Math.max(0, litres) / top) * height;

  const root = svg('svg', { viewBox: `0 0 ${WIDTH} ${HEIGHT}`, class: 'chart', 'aria-hidden': 'true',
    focusable: 'false' });
  const clip = svg('clipPath', { id: `ChartPlot${++drawn}` });
  clip.append(svg('rect', { x: PLOT.left, y: PLOT.top - 1, width, height: height + 1 }));
  root.append(clip);
  // The storeys where the valve no longer serves, shaded.
  if (valveFailsFrom !== null) {
    const from = valveFailsFrom === 1 ? PLOT.left : (x(valveFailsFrom - 1) + x(valveFailsFrom)) / 2;
    root.append(svg('rect', { class: 'fails', x: from, y: PLOT.top, width: PLOT.left + width - from,
      height }));
  }
  // The axes and their ticks.
  for (let litres = 0; litres <= top; litres += step) {
    root.append(svg('line', { class: 'grid', x1: PLOT.left, x2: PLOT.left + width, y1: y(litres),
      y2: y(litres) }));
    root.append(svg('text', { class: 'tick', x: PLOT.left - 4, y: y(litres) + 4,
      'text-anchor': 'end' }, axisNumber(litres)));
  }
  const storeyStep = Math.max(1, tickStep(last, 6));
  for (let n = 1; n <= last; n += 1) {
    if (n === 1 || n % storeyStep === 0) {
      root.append(svg('text', { class: 'tick', x: x(n), y: PLOT.top + height + 14,
        'text-anchor': 'middle' }, String(n)));
    }
  }
  root.append(svg('text', { class: 'tick', x: PLOT.left + width, y: HEIGHT - 2,
    'text-anchor': 'end' }, 'kat adedi'));
  root.append(svg('text', { class: 'tick', x: 2, y: 12 }, 'lt'));
  root.append(svg('path', { class: 'axis', d: `M${PLOT.left},${PLOT.top}V${PLOT.top + height}` +
    `H${PLOT.left + width}` }));

  // A series as a path: `value(row)` null breaks it; `stepped` draws each value as a level
  // held over its storey.
  const path = (value, stepped) => {
    let d = '';
    let drawing = false;
    const half = last === 1 ? width / 2 : width / (last - 1) / 2;
    for (const row of rows) {
      const v = value(row);
      if (v === null || !Number.isFinite(v)) {
        drawing = false;
        continue;
      }
      const at = x(row.storeys);
      if (stepped) {
        const from = Math.max(PLOT.left, at - half);
        const to = Math.min(PLOT.left + width, at + half);
        d += `${drawing ? 'L' : 'M'}${from.toFixed(1)},${y(v).toFixed(1)}H${to.toFixed(1)}`;
      } else {
        d += `${drawing ? 'L' : 'M'}${at.toFixed(1)},${y(v).toFixed(1)}`;
      }
      drawing = true;
    }
    return d;
  };
  const lines = svg('g', { 'clip-path': `url(#ChartPlot${drawn})` });
  lines.append(
    svg('path', { class: 'tank-steps', d: path((row) => tankLitres(row.tank), true) }),
    svg('path', { class: 'vessel-steps', d: path((row) => tankLitres(row.vesselTank), true) }),
    svg('path', { class: 'volume', d: path((row) => row.volumeValue, false) }),
    svg('path', { class: 'vessel', d: path((row) => row.vesselValue, false) }),
  );
  root.append(lines);
  // Today's storeys.
  if (storeys >= 1 && storeys <= last) {
    root.append(svg('line', { class: 'today', x1: x(storeys), x2: x(storeys), y1: PLOT.top,
      y2: PLOT.top + height }));
    root.append(svg('text', { class: 'tick today-label', x: x(storeys) + 3, y: PLOT.top + 10 },
      `N = ${storeys}`));
  }
  return root;
}

// The legend, in the page's own text.
function legend(chart, valve) {
  const list = element('ul', { className: 'chart-legend' });
  const item = (kind, text) => {
    const entry = element('li');
    entry.append(element('span', { className: `key ${kind}` }), document.createTextNode(text));
    list.append(entry);
  };
  item('volume', 'V (kural)');
  item('vessel', 'Vn (EN 12828)');
  item('tank-steps', 'V için depo');
  item('vessel-steps', 'Vn için depo');
  item('today', 'bugünkü kat adedi');
  if (chart.valveFailsFrom !== null) {
    item('fails', `${chart.valveFailsFrom} kattan itibaren ${valve} bar ventil yetmez`);
  }
  return list;
}

// The values as a table: a row a storey count.
function table(chart, storeys) {
  const result = element('table');
  result.append(element('caption', { textContent:
    'Kat adedine göre V ve Vn (lt) ile depoları' }));
  const head = result.createTHead().insertRow();
  for (const name of ['Kat adedi', 'V (lt)', 'V için depo (lt)', 'Vn (lt)', 'Vn için depo (lt)']) {
    head.append(element('th', { scope: 'col', textContent: name }));
  }
  const body = result.createTBody();
  for (const row of chart.rows) {
    const line = body.insertRow();
    const count = element('th', { scope: 'row', textContent: row.storeys === storeys
      ? `${row.storeys} (bugün)` : String(row.storeys) });
    line.append(count);
    for (const cell of [row.volume, row.tank, row.vessel, row.vesselTank]) {
      line.insertCell().textContent = cell;
    }
  }
  // Out of sight, and out of the layout: a table keeps the width of its text whatever its box.
  const hidden = element('div', { className: 'visually-hidden' });
  hidden.append(result);
  return hidden;
}

// Draws `chart` ({ sizing, rows, valveFailsFrom }) into each of `places`.
export function drawChart(places, chart) {
  const storeys = Number(chart.sizing.texts[2]);
  const valve = chart.sizing.options.valve;
  for (const place of places) {
    const caption = element('figcaption', { textContent:
      `Kat adedine göre V ve Vn (${valve} bar ventil)` });
    place.replaceChildren(caption, drawing(chart, storeys), legend(chart, valve),
      table(chart, storeys));
    place.hidden = false;
  }
}
