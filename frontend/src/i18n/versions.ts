function versionParts(version: string): number[] {
  return version.replace(/^v/, "").split(".").map(Number);
}

/** Sort comparator that puts the newest version first; a missing part counts as 0. */
export function compareVersionsDesc(a: string, b: string): number {
  const pa = versionParts(a);
  const pb = versionParts(b);
  for (let i = 0; i < Math.max(pa.length, pb.length); i++) {
    const diff = (pb[i] ?? 0) - (pa[i] ?? 0);
    if (diff !== 0) return diff;
  }
  return 0;
}
