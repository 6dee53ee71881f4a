import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { I18nextProvider } from "react-i18next";
import { Root } from "./app/Root";
import { installGlobalErrorHandlers } from "./app/logStore";
import { i18n, i18nReady } from "./i18n";
import "./index.css";

// Before anything renders, so errors during start-up land in the client log too.
installGlobalErrorHandlers();

const root = document.getElementById("root");
if (!root) throw new Error("The page has no #root element");

// The starting language's texts come in their own script; draw once they are there.
void i18nReady.then(() =>
  createRoot(root).render(
    <StrictMode>
      <I18nextProvider i18n={i18n}>
        <Root />
      </I18nextProvider>
    </StrictMode>,
  ),
);
