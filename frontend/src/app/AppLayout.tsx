import { useEffect } from "react";
import { Outlet } from "react-router";
import { UpdateBanner } from "../features/updater";
import { ScrollArea } from "../ui/ScrollArea";
import { applyWindowTitle } from "./windowTitle";
import { NavigationBar } from "./navigation/NavigationBar";
import { Sidebar } from "./sidebar/Sidebar";
import { TitleBar } from "./TitleBar";

export function AppLayout() {
  useEffect(() => {
    applyWindowTitle().catch(() => {});
  }, []);

  return (
    <div className="flex h-screen flex-col bg-gray-900 text-gray-100">
      <TitleBar />
      <UpdateBanner />
      <div className="flex min-h-0 flex-1">
        <Sidebar />
        <div className="flex min-w-0 flex-1 flex-col">
          <NavigationBar />
          <ScrollArea className="min-h-0 flex-1 overflow-y-auto px-6 pt-3 pb-6">
            <Outlet />
          </ScrollArea>
        </div>
      </div>
    </div>
  );
}
