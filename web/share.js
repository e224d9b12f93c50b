// "Paylaş": the address of the sizing on the page, through the system's share sheet where the
// browser has one, otherwise copied to the clipboard.

export async function share(status) {
  const url = location.href;
  status.textContent = '';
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
    status.textContent = 'Adres panoya kopyalandı.';
  } catch {
    status.textContent = `Adres kopyalanamadı; elle kopyalayın: ${url}`;
  }
}
