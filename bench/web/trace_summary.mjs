// Where a page's time goes up to its first result, from a Chromium performance trace (the events
// that CDP's Tracing domain hands over): the time of each thread of the page's renderer, split by
// what it was spent on. Each event's own time (its length less its children's) goes to the kind
// its name says, or, for a name this file does not know (the engine's inner steps), to the kind
// of the nearest enclosing event that it does know; so nothing is counted twice, and the kinds of
// a thread add up to its busy time.

// The trace categories asked for: the DevTools timeline's, V8's (compiling included), Blink's,
// WebAssembly's, the user timing marks (the navigation's start and the first result), and the
// document's loading and the calls into other processes (Mojo), among which are localStorage's,
// which no other category shows.
export const traceCategories = ['devtools.timeline', 'disabled-by-default-devtools.timeline',
  'v8', 'v8.execute', 'disabled-by-default-v8.compile', 'v8.wasm', 'blink', 'blink.user_timing',
  'loading', 'mojom'];

// The kinds, in the order printed, each with the beginnings of the event names it takes (style
// and layout: the words its names hold); the first kind that matches takes an event.
const beginning = (...names) =>
  new RegExp(`^(?:${names.map((name) => name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')).join('|')})`);
export const kinds = [
  ['storage', beginning('StorageArea::', 'ContentSettingsManager::AllowStorageAccess',
    'DOMStorage', 'CachedStorageArea', 'StorageNamespace', 'IndexedDB', 'IDB')],
  ['wasm compile and instantiate', beginning('v8.wasm.', 'wasm.')],
  ['script parse and compile', beginning('v8.compile', 'v8.parse', 'v8.produce',
    'v8.deserialize', 'V8.Compile', 'V8.Parse', 'V8.PreParse', 'V8.Maglev', 'V8.Baseline',
    'V8.Turbofan', 'V8.OffThread', 'V8.Streaming', 'V8.CollectSourcePositions', 'V8.Finalize',
    'V8.Optimize', 'BackgroundCompileTask', 'BackgroundJSStreamManager', 'BackgroundProcessor',
    'FlushInstructionCache')],
  ['module graph (fetch, link, evaluate)', beginning('v8.evaluateModule', 'v8.instantiateModule',
    'ModuleTreeLinker', 'ModuleScript', 'ModuleMap', 'ModuleRecord',
    'DocumentModuleScriptFetcher', 'WorkerModuleScriptFetcher', 'ModulatorImpl')],
  ['script evaluation', beginning('EvaluateScript', 'v8.run', 'v8.callFunction',
    'v8.callAsConstructor', 'v8.newInstance', 'FunctionCall', 'RunMicrotasks', 'TimerFire',
    'EventDispatch', 'FireAnimationFrame', 'FireIdleCallback', 'V8.Execute',
    'HTMLParserScriptRunner', 'PendingScript', 'AsyncTask Run', 'V8.DeoptimizeCode')],
  ['HTML parse', beginning('ParseHTML', 'HTMLDocumentParser', 'DecodedDataDocumentParser',
    'HTMLTreeBuilder')],
  ['style and layout', /Style|Layout|CSSParser|InlineNode|ShapeText|Font/],
  ['paint and composite', beginning('Paint', 'PrePaint', 'Layerize', 'UpdateLayer',
    'CompositeLayers', 'Blink.Paint', 'Blink.PrePaint', 'Blink.CompositingCommit',
    'LocalFrameView::RunPaint', 'LocalFrameView::RunPrePaint', 'LocalFrameView::pushPaint',
    'WebFrameWidgetImpl::UpdateLifecycle', 'BeginMainThreadFrame', 'Animation')],
  ['garbage collection', beginning('MinorGC', 'MajorGC', 'V8.GC', 'BlinkGC', 'CppGC',
    'ThreadState::', 'V8.Scavenge', 'V8.MarkCompact', 'GCEvent')],
  ['loading (navigation, requests)', beginning('ResourceFetcher', 'ResourceLoad',
    'ResponseBodyLoader', 'URLLoader', 'ResourceRequestSender', 'DocumentLoader',
    'NavigationBodyLoader', 'ThrottlingURLLoader', 'MojoURLLoaderClient', 'ResourceSendRequest',
    'ResourceReceiveResponse', 'ResourceFinish', 'ResourceReceivedData', 'CommitNavigation',
    'ResourceChangePriority', 'PreloadRequest')],
];
export const otherKind = 'other (tasks, messages, images, …)';
export const kindNames = [...kinds.map(([name]) => name), otherKind];

// The compositor's commit is named "Commit" alone.
const kindOf = (name) => (name === 'Commit' ? 'paint and composite'
  : kinds.find(([, pattern]) => pattern.test(name))?.[0]);

// The intervals of one thread's events between `start` and `end` (µs), each with its own time
// and kind: complete events ("X") and begin/end pairs ("B", "E"), cut to the window.
function ownTimes(events, start, end) {
  const spans = [];
  const open = [];
  for (const event of events) {
    if (event.ph === 'X' && event.dur !== undefined) {
      spans.push({ name: event.name, from: event.ts, to: event.ts + event.dur });
    } else if (event.ph === 'B') {
      open.push(event);
    } else if (event.ph === 'E' && open.length > 0) {
      const begin = open.pop();
      spans.push({ name: begin.name, from: begin.ts, to: event.ts });
    }
  }
  const inside = spans.map((span) => ({ ...span, from: Math.max(span.from, start),
    to: Math.min(span.to, end), children: 0 })).filter((span) => span.to > span.from);
  // Parents before their children: by start, the longer first.
  inside.sort((a, b) => a.from - b.from || b.to - a.to);
  const stack = [];
  for (const span of inside) {
    while (stack.length > 0 && stack.at(-1).to <= span.from) {
      stack.pop();
    }
    const parent = stack.at(-1);
    if (parent) {
      // A child that ends a little after its parent (the clocks' rounding) is cut to it.
      span.to = Math.min(span.to, parent.to);
      parent.children += span.to - span.from;
    }
    span.kind = kindOf(span.name) ?? parent?.kind ?? otherKind;
    stack.push(span);
  }
  return inside.map((span) => ({ ...span, own: span.to - span.from - span.children }));
}

// Sums a trace's events up to the first result: `events` as Tracing.dataCollected gives them,
// `url` the page's address, `mark` the name of the user timing mark (performance.mark) set at
// the first result. Gives, in
// milliseconds, the time from the navigation's start to the mark (`wall`), and for the page's
// main thread and for its renderer's other threads (background compiling and parsing; not the
// service worker's thread) the busy time and its split by kind (`main`, `others`: kind → ms),
// and the own time of each event name (`names`: name → { kind, ms, count }), or null when the
// trace holds no such mark.
export function summariseTrace(events, url, mark) {
  const threadNames = new Map();
  for (const event of events) {
    if (event.ph === 'M' && event.name === 'thread_name') {
      threadNames.set(`${event.pid}:${event.tid}`, event.args.name);
    }
  }
  const result = events.filter((event) => event.name === mark).at(-1);
  if (!result) {
    return null;
  }
  const { pid } = result;
  const mainThread = `${pid}:${result.tid}`;
  // The page's navigation: the last start of one to its address on the same thread before the
  // result (the documents of its pictures, an SVG's, start navigations of their own).
  const start = events.filter((event) => event.name === 'navigationStart' &&
    `${event.pid}:${event.tid}` === mainThread && event.ts <= result.ts &&
    event.args?.data?.documentLoaderURL === url).at(-1);
  if (!start) {
    return null;
  }
  const byThread = new Map();
  for (const event of events) {
    const thread = `${event.pid}:${event.tid}`;
    if (event.pid === pid && threadNames.get(thread) !== 'ServiceWorker thread') {
      if (!byThread.has(thread)) {
        byThread.set(thread, []);
      }
      byThread.get(thread).push(event);
    }
  }
  const empty = () => Object.fromEntries(kindNames.map((kind) => [kind, 0]));
  const summary = { wall: (result.ts - start.ts) / 1000, main: empty(), others: empty(),
    mainBusy: 0, othersBusy: 0, names: new Map() };
  for (const [thread, threadEvents] of byThread) {
    const isMain = thread === mainThread;
    for (const span of ownTimes(threadEvents, start.ts, result.ts)) {
      const ms = span.own / 1000;
      summary[isMain ? 'main' : 'others'][span.kind] += ms;
      summary[isMain ? 'mainBusy' : 'othersBusy'] += ms;
      const key = `${isMain ? 'main' : 'others'}\t${span.kind}\t${span.name}`;
      const named = summary.names.get(key) ?? { kind: span.kind, ms: 0, count: 0 };
      named.ms += ms;
      named.count += 1;
      summary.names.set(key, named);
    }
  }
  return summary;
}
