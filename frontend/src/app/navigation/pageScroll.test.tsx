import { act, fireEvent, render, screen } from "@testing-library/react";
import { useRef } from "react";
import { createMemoryRouter, NavigationType, Outlet, RouterProvider, useNavigate } from "react-router";
import { beforeEach, describe, expect, it } from "vitest";
import { forgetScrollPositions, isReturn, RETURN_STATE, scrollTarget, usePageScroll } from "./pageScroll";

describe("where a page opens", () => {
  it.each([
    ["a new page", false, true, 300, 0],
    ["a new page never seen", false, true, undefined, 0],
    ["a return to a page left scrolled", true, true, 300, 300],
    ["a return to a page never scrolled", true, true, undefined, 0],
    ["a change of the query alone", false, false, 300, null],
    ["a return to another query of the same page", true, false, 120, 120],
  ])("%s", (_, returning, pathChanged, saved, target) => {
    expect(scrollTarget(returning, pathChanged, saved)).toBe(target);
  });

  it.each([
    [NavigationType.Pop, null, true],
    [NavigationType.Push, RETURN_STATE, true],
    [NavigationType.Push, null, false],
    [NavigationType.Replace, { returning: "yes" }, false],
  ])("%s with state %j is a return: %s", (type, state, expected) => {
    expect(isReturn(type, state)).toBe(expected);
  });
});

function Layout() {
  const area = useRef<HTMLDivElement>(null);
  usePageScroll(area);
  return (
    <div ref={area} data-testid="area">
      <div>
        <Outlet />
      </div>
    </div>
  );
}

function Page({ name }: { name: string }) {
  const navigate = useNavigate();
  return (
    <>
      <p>{name}</p>
      <button type="button" onClick={() => void navigate("/", { state: RETURN_STATE })}>
        Back to list
      </button>
    </>
  );
}

describe("usePageScroll", () => {
  beforeEach(() => forgetScrollPositions());

  function renderApp() {
    const router = createMemoryRouter(
      [
        {
          element: <Layout />,
          children: [
            { path: "/", element: <Page name="list" /> },
            { path: "/run/:key", element: <Page name="run" /> },
            { path: "/stats", element: <Page name="stats" /> },
          ],
        },
      ],
      { initialEntries: ["/"] },
    );
    render(<RouterProvider router={router} />);
    const area = screen.getByTestId("area");
    const scrollTo = (top: number) => {
      area.scrollTop = top;
      fireEvent.scroll(area);
    };
    return { router, area, scrollTo };
  }

  it("opens new pages at the top and returns to the list where it was left", async () => {
    const { router, area, scrollTo } = renderApp();
    scrollTo(400);
    await act(() => router.navigate("/run/1"));
    expect(area.scrollTop).toBe(0);
    scrollTo(150);

    fireEvent.click(screen.getByRole("button", { name: "Back to list" }));
    expect(area.scrollTop).toBe(400);

    await act(() => router.navigate("/run/2"));
    expect(area.scrollTop).toBe(0);
    await act(() => router.navigate(-1));
    expect(screen.getByText("list")).toBeInTheDocument();
    expect(area.scrollTop).toBe(400);
    // Forward again: the run page was left at its top.
    await act(() => router.navigate(1));
    expect(area.scrollTop).toBe(0);
  });

  it("keeps the place when only the query changes", async () => {
    const { router, area, scrollTo } = renderApp();
    await act(() => router.navigate("/stats"));
    scrollTo(220);
    await act(() => router.navigate("/stats?tab=cards"));
    expect(area.scrollTop).toBe(220);
  });

  it("opens the location it shows at the top when it is visited again", async () => {
    const { router, area, scrollTo } = renderApp();
    await act(() => router.navigate("/stats"));
    scrollTo(220);
    await act(() => router.navigate("/stats"));
    expect(area.scrollTop).toBe(0);
  });
});
