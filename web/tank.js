// The tank's options and the standard's check on the page, loaded once the first result is on
// the screen: the sizes kept on the device, each option's message where the module refuses it,
// the tank computed again as an option changes, the check's lines, and the chart, which is
// computed and drawn when the browser is idle after them. Every rule and text is the module's.
import { element } from './dom.js';

// The sizes as the module takes them for its default series.
const DEFAULT_SIZES = '';

// When the browser is idle (or at the latest after half a second).
const whenIdle = (work) => (window.requestIdleCallback
  ? requestIdleCallback(work, { timeout: 500 }) : setTimeout(work, 0));

export class TankControls {
  // `state`: the page's state, its module there; `store(text)`: keeps the sizes on the device
  // ("" for the default).
  constructor({ state, store }) {
    const module = state.module.calculator;
    Object.assign(this, { state, store, module, separator: module.typedSeparator() });
    const $ = (id) => document.getElementById(id);
    this.fields = { staticHeight: $('StaticHeight'), margin: $('Margin'), sizes: $('Sizes'),
      valve: $('Valve'), temperature: $('FlowTemperature') };
    this.errors = { staticHeight: $('StaticHeightError'), margin: $('MarginError'),
      sizes: $('SizesError'), valve: $('ValveError'), temperature: $('FlowTemperatureError') };
    this.checkLines = $('CheckLines');
    this.chartPlaces = [$('Chart'), $('RecordChart')];
    this.defaultSizes = this.seriesOf(DEFAULT_SIZES);
    this.chartWanted = null;

    this.fields.sizes.addEventListener('input', () => this.editSizes(this.fields.sizes.value));
    $('SizesDefault').addEventListener('click', () => {
      this.editSizes(this.defaultSizes);
      this.fields.sizes.value = this.defaultSizes;
    });
    state.subscribe((changed) => this.changed(changed));
    // Sizes typed before this module was in (the field starts empty) are taken now.
    const typed = this.fields.sizes.value;
    this.changed(new Set(['options', 'sizes', 'tank']));
    if (typed !== '') {
      this.fields.sizes.value = typed;
      this.editSizes(typed);
    }
  }

  // The series text the module uses for `sizes`, or null where it refuses it.
  seriesOf(sizes) {
    const answer = this.module.sizeTank('0', '0', '0', 0, this.separator, { sizes });
    return answer?.ok === false ? null : answer?.sizes ?? null;
  }

  changed(changed) {
    const { state } = this;
    if (changed.has('options') || changed.has('tank') || changed.has('result')) {
      this.showRefusal();
    }
    if (changed.has('sizes') && document.activeElement !== this.fields.sizes) {
      this.fields.sizes.value = state.sizes.text === '' ? this.defaultSizes : state.sizes.text;
    }
    if (changed.has('tank') || changed.has('result')) {
      this.drawCheck();
      this.planChart();
    }
    if (changed.has('chart')) {
      this.drawChart();
    }
  }

  // The message of a refused option beside its field, the others' cleared: the tank's where
  // there is a result, else the options read on their own, so that a refused one is named at
  // once.
  showRefusal() {
    const { state } = this;
    const answer = state.result !== null && state.tank !== null ? state.tank.answer
      : this.module.sizeTank('0', '0', '0', 0, this.separator,
        { ...state.options, sizes: state.sizes.text });
    const refusal = answer?.ok === false ? answer : null;
    for (const [option, field] of Object.entries(this.fields)) {
      if (option === 'sizes') {
        continue;
      }
      const refused = refusal?.option === option;
      this.errors[option].textContent = refused ? refusal.message : '';
      field.toggleAttribute('aria-invalid', refused);
    }
  }

  // A series typed into the sizes' field: kept on the device where the module reads it, its
  // message shown where not (the series in use stays what it was).
  editSizes(text) {
    const series = this.seriesOf(text);
    const refused = series === null;
    this.errors.sizes.textContent = refused
      ? this.module.sizeTank('0', '0', '0', 0, this.separator, { sizes: text }).message : '';
    this.fields.sizes.toggleAttribute('aria-invalid', refused);
    if (!refused) {
      const kept = series === this.defaultSizes ? '' : text;
      this.store(kept);
      this.state.sizesChosen(kept);
    }
  }

  // The check's lines under its inputs, where it was asked for.
  drawCheck() {
    const answer = this.state.result === null ? null : this.state.tank?.answer;
    const lines = answer?.ok && answer.check !== 'notAsked' ? answer.checkLines : [];
    this.checkLines.replaceChildren(...lines.map((line) => element('li', { textContent: line })));
  }

  // The chart of the result, with the check open, computed when the browser is idle: a newer
  // result or option before then replaces the one planned.
  planChart() {
    const { state } = this;
    const answer = state.result === null ? null : state.tank?.answer;
    if (!answer?.ok || !state.tank.sizing.options.check) {
      this.chartWanted = null;
      state.chartComputed(null);
      return;
    }
    const { sizing } = state.tank;
    const wanted = { sizing, sizes: state.sizes.text };
    this.chartWanted = wanted;
    whenIdle(() => {
      if (this.chartWanted !== wanted) {
        return;
      }
      const rows = this.module.tankChart(...sizing.texts, sizing.item, this.separator,
        { ...sizing.options, sizes: wanted.sizes });
      state.chartComputed(rows?.ok ? { sizing, ...rows } : null);
    });
  }

  async drawChart() {
    const { chart } = this.state;
    if (chart === null || chart.rows.length === 0) {
      for (const place of this.chartPlaces) {
        place.replaceChildren();
        place.hidden = true;
      }
      return;
    }
    const { drawChart } = await import('./chart.js');
    if (this.state.chart === chart) {
      drawChart(this.chartPlaces, chart);
    }
  }
}
