// "Paylaş": the address of the sizing on the page, through the system's share sheet where the
// browser has one, otherwise copied to the clipboard; what it did goes to the page's state
// (`state`), for the status line.
export async function share(state) {
  const url = location.href;
  state.shared('');
  if (navigator.share) {
    try {
      await navigator.share({ title: document.title, url });
      return;
    } catch (failure) {
      if (failure.name === 'AbortError') {
        return; // the user closed the share sheet
      }
    }
  }
  try {
    await navigator.clipboard.writeText(url);
    state.shared('Adres panoya kopyalandı.');
  } catch {
    state.shared(`Adres kopyalanamadı; elle kopyalayın: ${url}`);
  }
}
