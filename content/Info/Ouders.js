// Shows a line under the page and tells the game the page is there.
document.getElementById("groet").textContent = "Veel plezier met Padvinder!";
if (window.padvinder) window.padvinder.call("pagina=Ouders");
