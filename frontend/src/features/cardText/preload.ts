const requested = new Set<string>();

/** Starts fetching a picture so it is in the browser's cache when a tooltip opens; each address once. */
export function preloadImage(url: string | null | undefined): void {
  if (!url || requested.has(url)) return;
  requested.add(url);
  const img = new Image();
  img.src = url;
}
