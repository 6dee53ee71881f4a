import { describe, expect, it } from "vitest";
import { isLinuxPlatform } from "./updaterConstants";
import { announcedLength, checkFailureMessage, downloadPercent, failureMessage } from "./updaterFormat";

describe("failure messages", () => {
  const circular: Record<string, unknown> = {};
  circular.self = circular;
  it.each([
    ["an error", new Error("network down"), "network down", "network down"],
    ["a string", "Signature verification failed", "Signature verification failed", "Signature verification failed"],
    ["an object", { code: 404 }, '{"code":404}', "[object Object]"],
    ["a number", 7, "7", "7"],
    ["undefined", undefined, "undefined", "undefined"],
    ["a value JSON cannot write", circular, "[object Object]", "[object Object]"],
  ])("%s: as JSON for a check, as text for an installation", (_name, err, forCheck, forInstall) => {
    expect(checkFailureMessage(err)).toBe(forCheck);
    expect(failureMessage(err)).toBe(forInstall);
  });
});

describe("download progress", () => {
  it.each([
    [1000, 1000],
    [0, null],
    [undefined, null],
    [null, null],
    [-5, null],
  ])("an announced length of %j is held as %j", (length, held) => {
    expect(announcedLength(length)).toBe(held);
  });

  it.each([
    ["downloading", 333, 1000, 33],
    ["downloading", 335, 1000, 34],
    ["downloading", 0, 1000, 0],
    ["downloading", 1000, 1000, 100],
    ["downloading", 500, null, null],
    ["downloading", 500, 0, null],
    ["installing", 1000, 1000, null],
    ["error", 400, 1000, null],
  ] as const)("%s %d of %j bytes: %j percent", (status, received, length, percent) => {
    expect(downloadPercent(status, received, length)).toBe(percent);
  });
});

describe("build settings", () => {
  it.each([
    ["Linux x86_64", true],
    ["linux", true],
    ["Win32", false],
    ["MacIntel", false],
    ["", false],
    [undefined, false],
  ])("the platform %j is Linux: %s", (platform, linux) => {
    expect(isLinuxPlatform(platform)).toBe(linux);
  });
});
