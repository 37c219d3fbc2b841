<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CanvasDescription</name>
    <message>
        <source>%1 × %2 at %3, %4</source>
        <translation>%1 × %2 bei %3, %4</translation>
    </message>
    <message>
        <source>Text &quot;%1&quot; selected, %2</source>
        <translation>Text „%1“ ausgewählt, %2</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>Cell %1 of %2 selected: %3, %4</source>
        <translation>Zelle %1 von %2 ausgewählt: %3, %4</translation>
    </message>
    <message>
        <source>Nothing selected; cells: %1</source>
        <translation>Nichts ausgewählt; Zellen: %1</translation>
    </message>
</context>
<context>
    <name>ColorPalette</name>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Tan</source>
        <translation>Hellbraun</translation>
    </message>
    <message>
        <source>Dark blue</source>
        <translation>Dunkelblau</translation>
    </message>
    <message>
        <source>Steel blue</source>
        <translation>Stahlblau</translation>
    </message>
    <message>
        <source>Brick red</source>
        <translation>Ziegelrot</translation>
    </message>
    <message>
        <source>Olive green</source>
        <translation>Olivgrün</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavendel</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aquablau</translation>
    </message>
    <message>
        <source>Apricot</source>
        <translation>Aprikose</translation>
    </message>
    <message>
        <source>%1, %2% darker</source>
        <translation>%1, %2 % dunkler</translation>
    </message>
    <message>
        <source>%1, %2% lighter</source>
        <translation>%1, %2 % heller</translation>
    </message>
    <message>
        <source>Dark red</source>
        <translation>Dunkelrot</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Light green</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Light blue</source>
        <translation>Hellblau</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>GIF pictures are limited to 65535 pixels a side.</source>
        <translation>GIF-Bilder haben höchstens 65535 Pixel pro Seite.</translation>
    </message>
    <message>
        <source>There is no picture to write.</source>
        <translation>Es gibt kein Bild zum Schreiben.</translation>
    </message>
    <message>
        <source>There is no encoder for the format &quot;%1&quot;.</source>
        <translation>Für das Format „%1“ gibt es keinen Encoder.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The export was cancelled.</source>
        <translation>Der Export wurde abgebrochen.</translation>
    </message>
    <message>
        <source>A JPEG cannot be %1 x %2 pixels.</source>
        <translation>Ein JPEG kann nicht %1 × %2 Pixel groß sein.</translation>
    </message>
    <message>
        <source>A band of the page does not fit the JPEG.</source>
        <translation>Ein Streifen der Seite passt nicht in das JPEG.</translation>
    </message>
    <message>
        <source>The page was not drawn to its end.</source>
        <translation>Die Seite wurde nicht bis zum Ende gezeichnet.</translation>
    </message>
    <message>
        <source>Not enough memory to encode the page.</source>
        <translation>Nicht genug Speicher, um die Seite zu kodieren.</translation>
    </message>
    <message>
        <source>The collage has no size to draw from.</source>
        <translation>Die Collage hat keine Größe, aus der gezeichnet werden kann.</translation>
    </message>
    <message>
        <source>Not enough memory for a band of the page.</source>
        <translation>Nicht genug Speicher für einen Streifen der Seite.</translation>
    </message>
    <message>
        <source>Not enough memory for a page of %1 x %2.</source>
        <translation>Nicht genug Speicher für eine Seite von %1 × %2.</translation>
    </message>
    <message>
        <source>the PDF could not be started</source>
        <translation>das PDF konnte nicht begonnen werden</translation>
    </message>
    <message>
        <source>the PDF could not be finished</source>
        <translation>das PDF konnte nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>a page could not be made</source>
        <translation>eine Seite konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>There is no page to write.</source>
        <translation>Es gibt keine Seite zum Schreiben.</translation>
    </message>
    <message>
        <source>page %1 could not be started</source>
        <translation>Seite %1 konnte nicht begonnen werden</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>Rotate Photo</source>
        <translation>Foto drehen</translation>
    </message>
    <message>
        <source>Resize Photo</source>
        <translation>Fotogröße ändern</translation>
    </message>
    <message>
        <source>Pan Picture</source>
        <translation>Bild verschieben</translation>
    </message>
    <message>
        <source>Rotate Picture</source>
        <translation>Bild drehen</translation>
    </message>
    <message>
        <source>Zoom Picture</source>
        <translation>Bild zoomen</translation>
    </message>
    <message>
        <source>Move Divider</source>
        <translation>Trennlinie verschieben</translation>
    </message>
    <message>
        <source>Rotate Text</source>
        <translation>Text drehen</translation>
    </message>
    <message>
        <source>Resize Text</source>
        <translation>Textgröße ändern</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Strikeout</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>Add Text</source>
        <translation>Text hinzufügen</translation>
    </message>
    <message>
        <source>Edit Text</source>
        <translation>Text bearbeiten</translation>
    </message>
    <message>
        <source>Delete Text</source>
        <translation>Text löschen</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Text Size</source>
        <translation>Textgröße</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Text Background Color</source>
        <translation>Texthintergrundfarbe</translation>
    </message>
    <message>
        <source>Text Opacity</source>
        <translation>Textdeckkraft</translation>
    </message>
    <message>
        <source>Text Shadow Offset</source>
        <translation>Textschattenversatz</translation>
    </message>
    <message>
        <source>Text Shadow Color</source>
        <translation>Textschattenfarbe</translation>
    </message>
    <message>
        <source>Grid Rows</source>
        <translation>Rasterzeilen</translation>
    </message>
    <message>
        <source>Grid Columns</source>
        <translation>Rasterspalten</translation>
    </message>
    <message>
        <source>Grid Spacing</source>
        <translation>Rasterabstand</translation>
    </message>
    <message>
        <source>Classic Count</source>
        <translation>Anzahl Mosaikfelder</translation>
    </message>
    <message>
        <source>Classic Spacing</source>
        <translation>Mosaikabstand</translation>
    </message>
    <message>
        <source>Free Count</source>
        <translation>Anzahl freie Fotos</translation>
    </message>
    <message>
        <source>Page Size</source>
        <translation>Seitengröße</translation>
    </message>
    <message>
        <source>Page Width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>Page Height</source>
        <translation>Seitenhöhe</translation>
    </message>
    <message>
        <source>Page Image</source>
        <translation>Seitenbild</translation>
    </message>
    <message>
        <source>Page Pattern</source>
        <translation>Seitenmuster</translation>
    </message>
    <message>
        <source>Margin Left</source>
        <translation>Rand links</translation>
    </message>
    <message>
        <source>Margin Top</source>
        <translation>Rand oben</translation>
    </message>
    <message>
        <source>Margin Right</source>
        <translation>Rand rechts</translation>
    </message>
    <message>
        <source>Margin Bottom</source>
        <translation>Rand unten</translation>
    </message>
    <message>
        <source>Add Photo</source>
        <translation>Foto hinzufügen</translation>
    </message>
    <message>
        <source>Delete Photo</source>
        <translation>Foto löschen</translation>
    </message>
    <message>
        <source>Border Width</source>
        <translation>Rahmenbreite</translation>
    </message>
    <message>
        <source>Shadow Offset X</source>
        <translation>Schattenversatz X</translation>
    </message>
    <message>
        <source>Shadow Offset Y</source>
        <translation>Schattenversatz Y</translation>
    </message>
    <message>
        <source>Text Background</source>
        <translation>Texthintergrund</translation>
    </message>
    <message>
        <source>Text Shadow</source>
        <translation>Textschatten</translation>
    </message>
    <message>
        <source>Turn Page</source>
        <translation>Seite drehen</translation>
    </message>
</context>
<context>
    <name>LibraryPlaces</name>
    <message>
        <source>Home</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Schreibtisch</translation>
    </message>
</context>
<context>
    <name>PageSize</name>
    <message>
        <source>Screen size (for a wallpaper)</source>
        <translation>Bildschirmgröße (für ein Hintergrundbild)</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Eigene Größe</translation>
    </message>
    <message>
        <source>A4 portrait, 300 dpi (2480 × 3508)</source>
        <translation>A4 Hochformat, 300 dpi (2480 × 3508)</translation>
    </message>
    <message>
        <source>A4 landscape, 300 dpi (3508 × 2480)</source>
        <translation>A4 Querformat, 300 dpi (3508 × 2480)</translation>
    </message>
    <message>
        <source>A3 portrait, 300 dpi (3508 × 4961)</source>
        <translation>A3 Hochformat, 300 dpi (3508 × 4961)</translation>
    </message>
    <message>
        <source>A3 landscape, 300 dpi (4961 × 3508)</source>
        <translation>A3 Querformat, 300 dpi (4961 × 3508)</translation>
    </message>
    <message>
        <source>A5 portrait, 300 dpi (1748 × 2480)</source>
        <translation>A5 Hochformat, 300 dpi (1748 × 2480)</translation>
    </message>
    <message>
        <source>A5 landscape, 300 dpi (2480 × 1748)</source>
        <translation>A5 Querformat, 300 dpi (2480 × 1748)</translation>
    </message>
    <message>
        <source>Letter portrait, 300 dpi (2550 × 3300)</source>
        <translation>Letter Hochformat, 300 dpi (2550 × 3300)</translation>
    </message>
    <message>
        <source>Letter landscape, 300 dpi (3300 × 2550)</source>
        <translation>Letter Querformat, 300 dpi (3300 × 2550)</translation>
    </message>
    <message>
        <source>4 × 6 in portrait, 300 dpi (1200 × 1800)</source>
        <translation>4 × 6 Zoll Hochformat, 300 dpi (1200 × 1800)</translation>
    </message>
    <message>
        <source>6 × 4 in landscape, 300 dpi (1800 × 1200)</source>
        <translation>6 × 4 Zoll Querformat, 300 dpi (1800 × 1200)</translation>
    </message>
    <message>
        <source>5 × 7 in portrait, 300 dpi (1500 × 2100)</source>
        <translation>5 × 7 Zoll Hochformat, 300 dpi (1500 × 2100)</translation>
    </message>
    <message>
        <source>7 × 5 in landscape, 300 dpi (2100 × 1500)</source>
        <translation>7 × 5 Zoll Querformat, 300 dpi (2100 × 1500)</translation>
    </message>
    <message>
        <source>8 × 10 in portrait, 300 dpi (2400 × 3000)</source>
        <translation>8 × 10 Zoll Hochformat, 300 dpi (2400 × 3000)</translation>
    </message>
    <message>
        <source>10 × 8 in landscape, 300 dpi (3000 × 2400)</source>
        <translation>10 × 8 Zoll Querformat, 300 dpi (3000 × 2400)</translation>
    </message>
    <message>
        <source>Square post (1080 × 1080)</source>
        <translation>Quadratischer Beitrag (1080 × 1080)</translation>
    </message>
    <message>
        <source>Portrait post (1080 × 1350)</source>
        <translation>Beitrag im Hochformat (1080 × 1350)</translation>
    </message>
    <message>
        <source>Story (1080 × 1920)</source>
        <translation>Story (1080 × 1920)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>Social media</source>
        <translation>Soziale Medien</translation>
    </message>
    <message>
        <source>More sizes</source>
        <translation>Weitere Größen</translation>
    </message>
    <message>
        <source>A page of %1 × %2 pixels has no area.</source>
        <translation>Eine Seite mit %1 × %2 Pixeln hat keine Fläche.</translation>
    </message>
    <message>
        <source>A page of %1 × %2 pixels is too large: a page can be at most %3 pixels on a side and %4 megapixels in all.</source>
        <translation>Eine Seite mit %1 × %2 Pixeln ist zu groß: Eine Seite darf höchstens %3 Pixel breit oder hoch sein und insgesamt %4 Megapixel haben.</translation>
    </message>
</context>
<context>
    <name>PhotoInfo</name>
    <message>
        <source>This photo cannot be read: %1.</source>
        <translation>Dieses Foto kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 Pixel</translation>
    </message>
    <message>
        <source>Taken %1</source>
        <translation>Aufgenommen am %1</translation>
    </message>
    <message>
        <source>Modified %1</source>
        <translation>Geändert am %1</translation>
    </message>
</context>
<context>
    <name>PhotoProblem</name>
    <message>
        <source>the file was not found</source>
        <translation>die Datei wurde nicht gefunden</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>Tessaly cannot open this kind of file</source>
        <translation>Tessaly kann diesen Dateityp nicht öffnen</translation>
    </message>
    <message>
        <source>you do not have permission to read it</source>
        <translation>Ihnen fehlt die Berechtigung zum Lesen</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the file could not be opened</source>
        <translation>die Datei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the file is damaged or is not a photo</source>
        <translation>die Datei ist beschädigt oder kein Foto</translation>
    </message>
    <message>
        <source>the photo is too large to open</source>
        <translation>das Foto ist zu groß zum Öffnen</translation>
    </message>
    <message>
        <source>the photo could not be decoded; the file may be damaged</source>
        <translation>das Foto konnte nicht dekodiert werden; die Datei ist möglicherweise beschädigt</translation>
    </message>
    <message>
        <source>Could not use “%1”: %2.</source>
        <translation>„%1“ konnte nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>%1 photos could not be used: %2.</source>
        <translation>%1 Fotos konnten nicht verwendet werden: %2.</translation>
    </message>
</context>
<context>
    <name>PictureAdjuster</name>
    <message>
        <source>Picture enlarged to %1 % to keep the cell covered</source>
        <translation>Bild auf %1 % vergrößert, damit die Zelle bedeckt bleibt</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>an object is expected</source>
        <translation>ein Objekt wird erwartet</translation>
    </message>
    <message>
        <source>a list is expected</source>
        <translation>eine Liste wird erwartet</translation>
    </message>
    <message>
        <source>%1 entries, more than the %2 Tessaly allows</source>
        <translation>%1 Einträge, mehr als die %2, die Tessaly erlaubt</translation>
    </message>
    <message>
        <source>a whole number is expected</source>
        <translation>eine ganze Zahl wird erwartet</translation>
    </message>
    <message>
        <source>%1 is out of range (%2 to %3)</source>
        <translation>%1 liegt außerhalb des Bereichs (%2 bis %3)</translation>
    </message>
    <message>
        <source>a number is expected</source>
        <translation>eine Zahl wird erwartet</translation>
    </message>
    <message>
        <source>%1 is out of range</source>
        <translation>%1 liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>a list of %1 whole numbers is expected</source>
        <translation>eine Liste von %1 ganzen Zahlen wird erwartet</translation>
    </message>
    <message>
        <source>a list of %1 numbers is expected</source>
        <translation>eine Liste von %1 Zahlen wird erwartet</translation>
    </message>
    <message>
        <source>a colour &quot;#AARRGGBB&quot; is expected</source>
        <translation>eine Farbe „#AARRGGBB“ wird erwartet</translation>
    </message>
    <message>
        <source>a text is expected</source>
        <translation>ein Text wird erwartet</translation>
    </message>
    <message>
        <source>longer than %1 characters</source>
        <translation>länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>an object with &quot;path&quot; and &quot;relativePath&quot; is expected</source>
        <translation>ein Objekt mit „path“ und „relativePath“ wird erwartet</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; could not be written: %2</source>
        <translation>Das Projekt „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; cannot be opened: %2</source>
        <translation>Das Projekt „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; is too large (%2 MB; a project is at most %3 MB).</source>
        <translation>Das Projekt „%1“ ist zu groß (%2 MB; ein Projekt hat höchstens %3 MB).</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; is too large.</source>
        <translation>Das Projekt „%1“ ist zu groß.</translation>
    </message>
    <message>
        <source>the root %1 is not a node</source>
        <translation>die Wurzel %1 ist kein Knoten</translation>
    </message>
    <message>
        <source>node %1 refers to a node that does not exist</source>
        <translation>Knoten %1 verweist auf einen Knoten, den es nicht gibt</translation>
    </message>
    <message>
        <source>node %1 refers to cell %2 of %3</source>
        <translation>Knoten %1 verweist auf Zelle %2 von %3</translation>
    </message>
    <message>
        <source>%1 cells but no tree</source>
        <translation>%1 Zellen, aber kein Baum</translation>
    </message>
    <message>
        <source>node %1 is reached twice (a cycle or a shared branch)</source>
        <translation>Knoten %1 wird zweimal erreicht (ein Kreis oder ein geteilter Zweig)</translation>
    </message>
    <message>
        <source>split node %1 lacks a part</source>
        <translation>dem Teilungsknoten %1 fehlt ein Teil</translation>
    </message>
    <message>
        <source>split node %1 has no direction</source>
        <translation>der Teilungsknoten %1 hat keine Richtung</translation>
    </message>
    <message>
        <source>node %1 does not name %2 as its parent</source>
        <translation>Knoten %1 nennt %2 nicht als Elternknoten</translation>
    </message>
    <message>
        <source>leaf %1 holds no cell</source>
        <translation>Blatt %1 enthält keine Zelle</translation>
    </message>
    <message>
        <source>cell %1 is held by two leaves</source>
        <translation>Zelle %1 gehört zu zwei Blättern</translation>
    </message>
    <message>
        <source>cell %1 is held by no leaf</source>
        <translation>Zelle %1 gehört zu keinem Blatt</translation>
    </message>
    <message>
        <source>one of &quot;grid&quot;, &quot;classic&quot;, &quot;free&quot;, &quot;fit&quot; or &quot;none&quot; is expected</source>
        <translation>„grid“, „classic“, „free“, „fit“ oder „none“ wird erwartet</translation>
    </message>
    <message>
        <source>the file is too large to be a project</source>
        <translation>die Datei ist zu groß für ein Projekt</translation>
    </message>
    <message>
        <source>it is not a Tessaly project (not JSON: %1 at byte %2)</source>
        <translation>sie ist kein Tessaly-Projekt (kein JSON: %1 bei Byte %2)</translation>
    </message>
    <message>
        <source>it is not a Tessaly project (no &quot;format&quot;: &quot;%1&quot;)</source>
        <translation>sie ist kein Tessaly-Projekt (kein „format“: „%1“)</translation>
    </message>
    <message>
        <source>its format version is missing or not a whole number</source>
        <translation>ihre Formatversion fehlt oder ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>it was written in a newer format (version %1); this Tessaly reads up to version %2</source>
        <translation>sie wurde in einem neueren Format geschrieben (Version %1); dieses Tessaly liest bis Version %2</translation>
    </message>
    <message>
        <source>%1 cells for a grid of %2 x %3</source>
        <translation>%1 Zellen für ein Raster von %2 × %3</translation>
    </message>
    <message>
        <source>a grid needs rows and columns</source>
        <translation>ein Raster braucht Zeilen und Spalten</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Tessaly projects (*.tsp)</source>
        <translation>Tessaly-Projekte (*.tsp)</translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation>Tessaly</translation>
    </message>
    <message>
        <source>Save the changes to &quot;%1&quot; before closing it?</source>
        <translation>Die Änderungen an „%1“ vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Your changes are lost if you don&apos;t save them.</source>
        <translation>Ihre Änderungen gehen verloren, wenn Sie sie nicht speichern.</translation>
    </message>
    <message>
        <source>Missing photos</source>
        <translation>Fehlende Fotos</translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; could not be replaced safely: its folder &quot;%2&quot; is read-only. Save it in another folder.</source>
        <translation>Das Projekt „%1“ konnte nicht sicher ersetzt werden: Sein Ordner „%2“ ist schreibgeschützt. Speichern Sie es in einem anderen Ordner.</translation>
    </message>
    <message>
        <source>a negative size</source>
        <translation>eine negative Größe</translation>
    </message>
    <message>
        <source>split node %1 divides at %2, not between 0 and 1</source>
        <translation>der Teilungsknoten %1 teilt bei %2, nicht zwischen 0 und 1</translation>
    </message>
    <message>
        <source>%1 photos in the Free style, which holds at most %2</source>
        <translation>%1 Fotos im Stil „Frei“, der höchstens %2 aufnimmt</translation>
    </message>
    <message>
        <source>Saving the collage as an image…</source>
        <translation>Die Collage wird als Bild gespeichert …</translation>
    </message>
    <message>
        <source>Save as Image</source>
        <translation>Als Bild speichern</translation>
    </message>
    <message>
        <source>Set as Wallpaper</source>
        <translation>Als Hintergrundbild festlegen</translation>
    </message>
    <message>
        <source>The collage is now your desktop background. Its picture (%1 × %2 pixels) is saved as %3.</source>
        <translation>Die Collage ist jetzt Ihr Hintergrundbild. Das Bild (%1 × %2 Pixel) wurde als %3 gespeichert.</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>Save Project As</source>
        <translation>Projekt speichern unter</translation>
    </message>
    <message>
        <source>  … and %1 more</source>
        <translation>  … und %1 weitere</translation>
    </message>
    <message>
        <source>Not found:</source>
        <translation>Nicht gefunden:</translation>
    </message>
    <message>
        <source>Found but cannot be read:</source>
        <translation>Gefunden, aber nicht lesbar:</translation>
    </message>
    <message>
        <source>A photo of this collage could not be found.</source>
        <translation>Ein Foto dieser Collage wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>%1 photos of this collage could not be found.</source>
        <translation>%1 Fotos dieser Collage wurden nicht gefunden.</translation>
    </message>
    <message>
        <source>A photo of this collage is there but cannot be read.</source>
        <translation>Ein Foto dieser Collage ist vorhanden, kann aber nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 photos of this collage are there but cannot be read.</source>
        <translation>%1 Fotos dieser Collage sind vorhanden, können aber nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Its cell stays empty.</source>
        <translation>Seine Zelle bleibt leer.</translation>
    </message>
    <message>
        <source>Their cells stay empty.</source>
        <translation>Ihre Zellen bleiben leer.</translation>
    </message>
    <message>
        <source>Unreadable photos</source>
        <translation>Nicht lesbare Fotos</translation>
    </message>
    <message>
        <source>Find Missing Photos…</source>
        <translation>Fehlende Fotos suchen …</translation>
    </message>
    <message>
        <source>Find Missing Photos: Choose a Folder</source>
        <translation>Fehlende Fotos suchen: Ordner wählen</translation>
    </message>
    <message>
        <source>a list of 4 numbers is expected</source>
        <translation>eine Liste von 4 Zahlen wird erwartet</translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>no photos</source>
        <translation>keine Fotos</translation>
    </message>
    <message>
        <source>1 photo</source>
        <translation>1 Foto</translation>
    </message>
    <message>
        <source>%1 photos</source>
        <translation>%1 Fotos</translation>
    </message>
    <message>
        <source>Recover Unsaved Changes</source>
        <translation>Nicht gespeicherte Änderungen wiederherstellen</translation>
    </message>
    <message>
        <source>Restore the unsaved changes to %1 from %2?</source>
        <translation>Die nicht gespeicherten Änderungen an %1 (Stand: %2) wiederherstellen?</translation>
    </message>
    <message>
        <source>Tessaly did not close properly and kept a copy of this collage, with %1. Discard deletes the copy; Later keeps it for the next start.</source>
        <translation>Tessaly wurde nicht ordnungsgemäß beendet und hat eine Kopie dieser Collage aufbewahrt (%1). „Verwerfen“ löscht die Kopie, „Später“ behält sie für den nächsten Start.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Tessaly did not close properly. Copies of the unsaved changes of %1 collages were kept. Restore one, discard those you no longer need, or keep them all for the next start.</source>
        <translation>Tessaly wurde nicht ordnungsgemäß beendet. Von %1 Collagen wurden Kopien der nicht gespeicherten Änderungen aufbewahrt. Stellen Sie eine davon wieder her, verwerfen Sie die nicht mehr benötigten oder behalten Sie alle für den nächsten Start.</translation>
    </message>
    <message>
        <source>%1 — %2 — %3</source>
        <translation>%1 — %2 — %3</translation>
    </message>
</context>
<context>
    <name>Ribbon</name>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>lay the page out in rows and columns of equal cells</source>
        <translation>die Seite in Zeilen und Spalten gleich großer Zellen aufteilen</translation>
    </message>
    <message>
        <source>the number of rows of the grid (1 to 100)</source>
        <translation>die Anzahl der Zeilen des Rasters (1 bis 100)</translation>
    </message>
    <message>
        <source>the number of columns of the grid (1 to 100)</source>
        <translation>die Anzahl der Spalten des Rasters (1 bis 100)</translation>
    </message>
    <message>
        <source>the space between and around the grid&apos;s cells</source>
        <translation>der Abstand zwischen und um die Zellen des Rasters</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Mosaik</translation>
    </message>
    <message>
        <source>divide the page into a random mosaic of panes</source>
        <translation>die Seite in ein zufälliges Mosaik aus Feldern teilen</translation>
    </message>
    <message>
        <source>the number of panes of the mosaic (0 to 100)</source>
        <translation>die Anzahl der Felder des Mosaiks (0 bis 100)</translation>
    </message>
    <message>
        <source>the space between and around the panes</source>
        <translation>der Abstand zwischen und um die Felder</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>scatter tilted photos that keep their own proportions</source>
        <translation>geneigte Fotos in ihren eigenen Proportionen verstreuen</translation>
    </message>
    <message>
        <source>the number of scattered photos (0 to 100)</source>
        <translation>die Anzahl der verstreuten Fotos (0 bis 100)</translation>
    </message>
    <message>
        <source>Circular</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>arrange the free photos in rings of a circle</source>
        <translation>die freien Fotos in Ringen eines Kreises anordnen</translation>
    </message>
    <message>
        <source>Heart</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>arrange the free photos in the shape of a heart</source>
        <translation>die freien Fotos in Form eines Herzens anordnen</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>show every photo whole, together filling as much of the page as they can</source>
        <translation>jedes Foto ganz zeigen, zusammen so viel von der Seite füllend wie möglich</translation>
    </message>
    <message>
        <source>the number of photos on the page (0 to 500)</source>
        <translation>die Anzahl der Fotos auf der Seite (0 bis 500)</translation>
    </message>
    <message>
        <source>the space between and around the photos</source>
        <translation>der Abstand zwischen und um die Fotos</translation>
    </message>
    <message>
        <source>Crop:</source>
        <translation>Zuschnitt:</translation>
    </message>
    <message>
        <source>how much of each photo, in percent, may be cut off to fill the page better (0 to 30)</source>
        <translation>wie viel von jedem Foto in Prozent abgeschnitten werden darf, um die Seite besser zu füllen (0 bis 30)</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Zufall</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Füllen</translation>
    </message>
    <message>
        <source>put the library&apos;s photos into every cell at random</source>
        <translation>die Fotos der Fotoliste zufällig in jede Zelle legen</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>Mischen</translation>
    </message>
    <message>
        <source>rearrange the photos on the page at random</source>
        <translation>die Fotos auf der Seite zufällig neu anordnen</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>type the page&apos;s width in pixels and press Enter</source>
        <translation>die Breite der Seite in Pixeln eingeben und Eingabe drücken</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>type the page&apos;s height in pixels and press Enter</source>
        <translation>die Höhe der Seite in Pixeln eingeben und Eingabe drücken</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>tile a pattern over the page</source>
        <translation>ein Muster über die Seite kacheln</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>leave the page transparent where no photo covers it</source>
        <translation>die Seite durchsichtig lassen, wo kein Foto sie bedeckt</translation>
    </message>
    <message>
        <source>Page Color</source>
        <translation>Seitenfarbe</translation>
    </message>
    <message>
        <source>fill the page with a colour; hover over the palette to preview</source>
        <translation>die Seite mit einer Farbe füllen; über der Palette zeigt sich eine Vorschau</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>stretch a picture of your choice over the page</source>
        <translation>ein Bild Ihrer Wahl über die Seite strecken</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Rand</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>the empty border at the page&apos;s left</source>
        <translation>der leere Rand links auf der Seite</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>the empty border at the page&apos;s top</source>
        <translation>der leere Rand oben auf der Seite</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Rechts:</translation>
    </message>
    <message>
        <source>the empty border at the page&apos;s right</source>
        <translation>der leere Rand rechts auf der Seite</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Unten:</translation>
    </message>
    <message>
        <source>the empty border at the page&apos;s bottom</source>
        <translation>der leere Rand unten auf der Seite</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>add one more free photo to the page</source>
        <translation>der Seite ein weiteres freies Foto hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>remove the selected free photo</source>
        <translation>das ausgewählte freie Foto entfernen</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>draw a frame around every free photo</source>
        <translation>jedes freie Foto einrahmen</translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>give every photo a soft drop shadow</source>
        <translation>jedem Foto einen weichen Schlagschatten geben</translation>
    </message>
    <message>
        <source>Offset X:</source>
        <translation>Versatz X:</translation>
    </message>
    <message>
        <source>how far the shadow falls to the right</source>
        <translation>wie weit der Schatten nach rechts fällt</translation>
    </message>
    <message>
        <source>Offset Y:</source>
        <translation>Versatz Y:</translation>
    </message>
    <message>
        <source>how far the shadow falls downwards</source>
        <translation>wie weit der Schatten nach unten fällt</translation>
    </message>
    <message>
        <source>Shadow Color</source>
        <translation>Schattenfarbe</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Anordnen</translation>
    </message>
    <message>
        <source>Move to Front</source>
        <translation>Ganz nach vorn</translation>
    </message>
    <message>
        <source>move the selected photo to the top of the stack</source>
        <translation>das ausgewählte Foto ganz nach oben im Stapel legen</translation>
    </message>
    <message>
        <source>Move Forward</source>
        <translation>Eine Ebene nach vorn</translation>
    </message>
    <message>
        <source>move the selected photo one step up the stack</source>
        <translation>das ausgewählte Foto eine Ebene im Stapel nach oben legen</translation>
    </message>
    <message>
        <source>Move Backward</source>
        <translation>Eine Ebene nach hinten</translation>
    </message>
    <message>
        <source>move the selected photo one step down the stack</source>
        <translation>das ausgewählte Foto eine Ebene im Stapel nach unten legen</translation>
    </message>
    <message>
        <source>Move to Back</source>
        <translation>Ganz nach hinten</translation>
    </message>
    <message>
        <source>move the selected photo to the bottom of the stack</source>
        <translation>das ausgewählte Foto ganz nach unten im Stapel legen</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Add Text</source>
        <translation>Text hinzufügen</translation>
    </message>
    <message>
        <source>place a new text on the page</source>
        <translation>einen neuen Text auf die Seite setzen</translation>
    </message>
    <message>
        <source>Delete Text</source>
        <translation>Text löschen</translation>
    </message>
    <message>
        <source>remove the selected text</source>
        <translation>den ausgewählten Text entfernen</translation>
    </message>
    <message>
        <source>the selected text&apos;s font</source>
        <translation>die Schriftart des ausgewählten Texts</translation>
    </message>
    <message>
        <source>the selected text&apos;s size</source>
        <translation>die Schriftgröße des ausgewählten Texts</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>make the selected text bold or plain</source>
        <translation>den ausgewählten Text fett oder normal setzen</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>make the selected text italic or upright</source>
        <translation>den ausgewählten Text kursiv oder aufrecht setzen</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>underline the selected text or not</source>
        <translation>den ausgewählten Text unterstreichen oder nicht</translation>
    </message>
    <message>
        <source>Strikeout</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>strike the selected text through or not</source>
        <translation>den ausgewählten Text durchstreichen oder nicht</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>align the selected text&apos;s lines left</source>
        <translation>die Zeilen des ausgewählten Texts links ausrichten</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>centre the selected text&apos;s lines</source>
        <translation>die Zeilen des ausgewählten Texts zentrieren</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>align the selected text&apos;s lines right</source>
        <translation>die Zeilen des ausgewählten Texts rechts ausrichten</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>the selected text&apos;s colour</source>
        <translation>die Farbe des ausgewählten Texts</translation>
    </message>
    <message>
        <source>the colour of the box behind the text</source>
        <translation>die Farbe des Felds hinter dem Text</translation>
    </message>
    <message>
        <source>give every text a soft shadow</source>
        <translation>jedem Text einen weichen Schatten geben</translation>
    </message>
    <message>
        <source>how far the text&apos;s shadow falls to the right</source>
        <translation>wie weit der Schatten des Texts nach rechts fällt</translation>
    </message>
    <message>
        <source>how far the text&apos;s shadow falls downwards</source>
        <translation>wie weit der Schatten des Texts nach unten fällt</translation>
    </message>
    <message>
        <source>the colour of the text&apos;s shadow</source>
        <translation>die Farbe des Textschattens</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Status Bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>show or hide the status bar</source>
        <translation>die Statusleiste zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>show the collage on the whole screen</source>
        <translation>die Collage auf dem ganzen Bildschirm zeigen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Wallpaper</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>start an empty collage</source>
        <translation>eine leere Collage beginnen</translation>
    </message>
    <message>
        <source>open a saved collage project</source>
        <translation>ein gespeichertes Collagenprojekt öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>choose the printer and print</source>
        <translation>den Drucker wählen und drucken</translation>
    </message>
    <message>
        <source>&amp;Quick Print</source>
        <translation>Sofort dru&amp;cken</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Druck&amp;vorschau</translation>
    </message>
    <message>
        <source>see the printed page before printing</source>
        <translation>die gedruckte Seite vor dem Drucken ansehen</translation>
    </message>
    <message>
        <source>Print Set&amp;up</source>
        <translation>Drucker&amp;einrichtung</translation>
    </message>
    <message>
        <source>choose the printer and the paper</source>
        <translation>den Drucker und das Papier wählen</translation>
    </message>
    <message>
        <source>print the collage on one page</source>
        <translation>die Collage auf einer Seite drucken</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>close Tessaly</source>
        <translation>Tessaly schließen</translation>
    </message>
    <message>
        <source>give the window this look; it is remembered</source>
        <translation>dem Fenster dieses Aussehen geben; es wird gespeichert</translation>
    </message>
    <message>
        <source>Office 2007 (&amp;Blue Style)</source>
        <translation>Office 2007 (&amp;blauer Stil)</translation>
    </message>
    <message>
        <source>Office 2007 (B&amp;lack Style)</source>
        <translation>Office 2007 (sch&amp;warzer Stil)</translation>
    </message>
    <message>
        <source>Office 2007 (&amp;Silver Style)</source>
        <translation>Office 2007 (&amp;silberner Stil)</translation>
    </message>
    <message>
        <source>Office 2007 (&amp;Aqua Style)</source>
        <translation>Office 2007 (&amp;aquafarbener Stil)</translation>
    </message>
    <message>
        <source>Win&amp;dows 7</source>
        <translation>Win&amp;dows 7</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>read how to use Tessaly</source>
        <translation>lesen, wie Tessaly benutzt wird</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Zeilen:</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Spalten:</translation>
    </message>
    <message>
        <source>Spacing:</source>
        <translation>Abstand:</translation>
    </message>
    <message>
        <source>Panes:</source>
        <translation>Felder:</translation>
    </message>
    <message>
        <source>Photos:</source>
        <translation>Fotos:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>choose a page size for printing, a screen or social media</source>
        <translation>eine Seitengröße für den Druck, einen Bildschirm oder soziale Medien wählen</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>turn the page between portrait and landscape</source>
        <translation>die Seite zwischen Hoch- und Querformat wechseln</translation>
    </message>
    <message>
        <source>the width of the frame in pixels (0 to 20)</source>
        <translation>die Breite des Rahmens in Pixeln (0 bis 20)</translation>
    </message>
    <message>
        <source>the colour of the frame</source>
        <translation>die Farbe des Rahmens</translation>
    </message>
    <message>
        <source>the colour of the shadow</source>
        <translation>die Farbe des Schattens</translation>
    </message>
    <message>
        <source>put a see-through box behind every text</source>
        <translation>hinter jeden Text ein durchscheinendes Feld legen</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>how solid the box behind the text is (0 to 255)</source>
        <translation>wie deckend das Feld hinter dem Text ist (0 bis 255)</translation>
    </message>
    <message>
        <source>Photo List</source>
        <translation>Fotoliste</translation>
    </message>
    <message>
        <source>show or hide the Photo List pane</source>
        <translation>den Bereich Fotoliste zeigen oder verbergen</translation>
    </message>
    <message>
        <source>Save as Image</source>
        <translation>Als Bild speichern</translation>
    </message>
    <message>
        <source>save the page at its full size in pixels as a picture file (JPEG, PNG, PDF and others)</source>
        <translation>die Seite in voller Pixelgröße als Bilddatei speichern (JPEG, PNG, PDF und andere)</translation>
    </message>
    <message>
        <source>Set as Wallpaper</source>
        <translation>Als Hintergrundbild festlegen</translation>
    </message>
    <message>
        <source>make the collage your desktop background</source>
        <translation>die Collage als Hintergrundbild festlegen</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>save the collage as a project you can open and change later</source>
        <translation>die Collage als Projekt speichern, das Sie später öffnen und ändern können</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>save the collage as a project under a new name</source>
        <translation>die Collage als Projekt unter einem neuen Namen speichern</translation>
    </message>
    <message>
        <source>undo the last change</source>
        <translation>die letzte Änderung rückgängig machen</translation>
    </message>
    <message>
        <source>redo the change you undid</source>
        <translation>die rückgängig gemachte Änderung wiederholen</translation>
    </message>
    <message>
        <source>Find Missing Photos…</source>
        <translation>Fehlende Fotos suchen …</translation>
    </message>
    <message>
        <source>look in a folder for the photos of this collage that were not found</source>
        <translation>in einem Ordner nach den nicht gefundenen Fotos dieser Collage suchen</translation>
    </message>
    <message>
        <source>Save as Image…</source>
        <translation>Als Bild speichern …</translation>
    </message>
    <message>
        <source>Set as Wallpaper…</source>
        <translation>Als Hintergrundbild festlegen …</translation>
    </message>
    <message>
        <source>Preview and print the collage</source>
        <translation>Die Collage in der Vorschau ansehen und drucken</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>print the collage on the default printer without asking</source>
        <translation>die Collage ohne Rückfrage auf dem Standarddrucker drucken</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Zuletzt verwendete Projekte</translation>
    </message>
    <message>
        <source>show Tessaly&apos;s version and where to find help</source>
        <translation>die Version von Tessaly zeigen und wo es Hilfe gibt</translation>
    </message>
    <message>
        <source>Framing</source>
        <translation>Bildausschnitt</translation>
    </message>
    <message>
        <source>Smart framing</source>
        <translation>Intelligenter Ausschnitt</translation>
    </message>
    <message>
        <source>crop photos so that faces, or else the subject, stay whole; off, crops are centred</source>
        <translation>Fotos so zuschneiden, dass Gesichter, sonst das Motiv, ganz bleiben; aus: mittig zuschneiden</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Mosaik</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Circular</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Heart</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>%1 · %2 × %3 px · %4 cell</source>
        <translation>%1 · %2 × %3 px · %4 Zelle</translation>
    </message>
    <message>
        <source>%1 · %2 × %3 px · %4 cells</source>
        <translation>%1 · %2 × %3 px · %4 Zellen</translation>
    </message>
    <message>
        <source>Style: %1      Page: %2 × %3 pixels      Cells: %4</source>
        <translation>Stil: %1      Seite: %2 × %3 Pixel      Zellen: %4</translation>
    </message>
</context>
<context>
    <name>Wallpaper</name>
    <message>
        <source>The desktop portal could not be reached: %1</source>
        <translation>Das Desktop-Portal war nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>Setting the wallpaper was cancelled.</source>
        <translation>Das Festlegen des Hintergrundbilds wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The desktop refused to set the wallpaper%1</source>
        <translation>Die Arbeitsumgebung hat das Hintergrundbild nicht übernommen%1</translation>
    </message>
    <message>
        <source>it did not finish within %1 seconds</source>
        <translation>es wurde nicht innerhalb von %1 Sekunden fertig</translation>
    </message>
    <message>
        <source>it crashed</source>
        <translation>es ist abgestürzt</translation>
    </message>
    <message>
        <source>the portal did not answer within %1 seconds</source>
        <translation>das Portal hat nicht innerhalb von %1 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>The wallpaper could not be set: %1</source>
        <translation>Das Hintergrundbild konnte nicht festgelegt werden: %1</translation>
    </message>
    <message>
        <source>%1 could not be run (%2). Is it installed?</source>
        <translation>%1 konnte nicht ausgeführt werden (%2). Ist es installiert?</translation>
    </message>
    <message>
        <source>%1 failed (exit code %2)</source>
        <translation>%1 ist fehlgeschlagen (Exit-Code %2)</translation>
    </message>
    <message>
        <source>the settings schema %1 has no key %2</source>
        <translation>das Einstellungsschema %1 hat keinen Schlüssel %2</translation>
    </message>
    <message>
        <source>the xfce4-desktop settings name no monitor backdrop (last-image)</source>
        <translation>die xfce4-desktop-Einstellungen nennen keinen Monitorhintergrund (last-image)</translation>
    </message>
    <message>
        <source>The wallpaper folder must be an absolute path, such as /home/you/Pictures; &quot;%1&quot; is not.</source>
        <translation>Der Ordner für das Hintergrundbild muss ein absoluter Pfad sein, etwa /home/sie/Bilder; „%1“ ist keiner.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist.</source>
        <translation>Den Ordner „%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The wallpaper was not changed. %1</source>
        <translation>Das Hintergrundbild wurde nicht geändert. %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Tessaly cannot set the background of this desktop (%1). The collage was written to &quot;%2&quot;: choose it as the background in your desktop&apos;s settings.</source>
        <translation>Tessaly kann den Hintergrund dieser Arbeitsumgebung (%1) nicht festlegen. Die Collage wurde nach „%2“ geschrieben: Wählen Sie sie in den Einstellungen Ihrer Arbeitsumgebung als Hintergrund.</translation>
    </message>
    <message>
        <source>
The collage was written to &quot;%1&quot;.</source>
        <translation>
Die Collage wurde nach „%1“ geschrieben.</translation>
    </message>
</context>
<context>
    <name>tessaly::AboutDialog</name>
    <message>
        <source>About Tessaly</source>
        <translation>Über Tessaly</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>A photo-collage editor.</source>
        <translation>Ein Editor für Fotocollagen.</translation>
    </message>
    <message>
        <source>Could not open %1.</source>
        <translation>%1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Hilfe:</translation>
    </message>
    <message>
        <source>The help that comes with Tessaly</source>
        <translation>Die mitgelieferte Hilfe von Tessaly</translation>
    </message>
    <message>
        <source>Homepage:</source>
        <translation>Webseite:</translation>
    </message>
    <message>
        <source>None yet</source>
        <translation>Noch keine</translation>
    </message>
</context>
<context>
    <name>tessaly::CanvasEditor</name>
    <message>
        <source>Move Photo</source>
        <translation>Foto verschieben</translation>
    </message>
    <message>
        <source>Move Text</source>
        <translation>Text verschieben</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenfügen</translation>
    </message>
    <message>
        <source>Split L/R</source>
        <translation>Links/rechts teilen</translation>
    </message>
    <message>
        <source>Split T/B</source>
        <translation>Oben/unten teilen</translation>
    </message>
    <message>
        <source>Swap Photos</source>
        <translation>Fotos tauschen</translation>
    </message>
</context>
<context>
    <name>tessaly::CanvasWidget</name>
    <message>
        <source>Collage page</source>
        <translation>Collagenseite</translation>
    </message>
</context>
<context>
    <name>tessaly::CollageSession</name>
    <message>
        <source>Drop Photo</source>
        <translation>Foto ablegen</translation>
    </message>
    <message>
        <source>Drop Photos</source>
        <translation>Fotos ablegen</translation>
    </message>
    <message>
        <source>None of the dropped files is a photo Tessaly can open.</source>
        <translation>Keine der abgelegten Dateien ist ein Foto, das Tessaly öffnen kann.</translation>
    </message>
    <message>
        <source>This collage has no cells: choose a style first.</source>
        <translation>Diese Collage hat keine Zellen: Wählen Sie zuerst einen Stil.</translation>
    </message>
    <message>
        <source>No empty cell: drag a single photo onto a cell to replace it.</source>
        <translation>Keine leere Zelle: Ziehen Sie ein einzelnes Foto auf eine Zelle, um es zu ersetzen.</translation>
    </message>
</context>
<context>
    <name>tessaly::ColorPalette</name>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Automatisch</translation>
    </message>
    <message>
        <source>Theme Colors</source>
        <translation>Designfarben</translation>
    </message>
    <message>
        <source>Standard Colors</source>
        <translation>Standardfarben</translation>
    </message>
    <message>
        <source>&amp;More Colors…</source>
        <translation>&amp;Weitere Farben …</translation>
    </message>
    <message>
        <source>Choose any colour</source>
        <translation>Eine beliebige Farbe wählen</translation>
    </message>
</context>
<context>
    <name>tessaly::DocumentFile</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Untitled.tsp</source>
        <translation>Unbenannt.tsp</translation>
    </message>
    <message>
        <source>None of the missing photos is in &quot;%1&quot;.</source>
        <translation>Keines der fehlenden Fotos liegt in „%1“.</translation>
    </message>
    <message>
        <source>Find Missing Photos</source>
        <translation>Fehlende Fotos suchen</translation>
    </message>
</context>
<context>
    <name>tessaly::FileCommands</name>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Open Photos</source>
        <translation>Fotos öffnen</translation>
    </message>
</context>
<context>
    <name>tessaly::FullScreenPreview</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>tessaly::GalleryButton</name>
    <message>
        <source>Pattern %1</source>
        <translation>Muster %1</translation>
    </message>
</context>
<context>
    <name>tessaly::HelpWindow</name>
    <message>
        <source>Tessaly Help</source>
        <translation>Tessaly-Hilfe</translation>
    </message>
    <message>
        <source>Could not open %1: no program here opens it.</source>
        <translation>%1 konnte nicht geöffnet werden: Kein Programm hier öffnet es.</translation>
    </message>
</context>
<context>
    <name>tessaly::LibraryBrowser</name>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>choose a folder to show its photos below</source>
        <translation>einen Ordner wählen, um seine Fotos darunter zu zeigen</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>the photos of the library; drag them onto the page</source>
        <translation>die Fotos der Fotoliste; ziehen Sie sie auf die Seite</translation>
    </message>
    <message>
        <source>Folders a click away: your own, removable media and the folders you opened last</source>
        <translation>Ordner mit einem Klick: Ihre eigenen, Wechseldatenträger und die zuletzt geöffneten Ordner</translation>
    </message>
    <message>
        <source>Add photos…</source>
        <translation>Fotos hinzufügen …</translation>
    </message>
    <message>
        <source>Add a folder of photos…</source>
        <translation>Ordner mit Fotos hinzufügen …</translation>
    </message>
    <message>
        <source>Remove the selected photos from the list</source>
        <translation>Die ausgewählten Fotos aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Clear the list</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>The order of the photos</source>
        <translation>Die Reihenfolge der Fotos</translation>
    </message>
    <message>
        <source>By name</source>
        <translation>Nach Name</translation>
    </message>
    <message>
        <source>By date taken</source>
        <translation>Nach Aufnahmedatum</translation>
    </message>
    <message>
        <source>By date modified</source>
        <translation>Nach Änderungsdatum</translation>
    </message>
    <message>
        <source>Add a Folder of Photos</source>
        <translation>Ordner mit Fotos hinzufügen</translation>
    </message>
    <message>
        <source>Places</source>
        <translation>Orte</translation>
    </message>
    <message>
        <source>your own folders, removable media and recent folders</source>
        <translation>Ihre eigenen Ordner, Wechseldatenträger und zuletzt verwendete Ordner</translation>
    </message>
</context>
<context>
    <name>tessaly::MainFrame</name>
    <message>
        <source>Zoom %1 %</source>
        <translation>Vergrößerung %1 %</translation>
    </message>
    <message>
        <source>Photo List</source>
        <translation>Fotoliste</translation>
    </message>
    <message>
        <source>Tessaly</source>
        <translation>Tessaly</translation>
    </message>
    <message>
        <source>JPG (*.jpg)</source>
        <translation>JPG (*.jpg)</translation>
    </message>
    <message>
        <source>BMP (*.bmp)</source>
        <translation>BMP (*.bmp)</translation>
    </message>
    <message>
        <source>PNG (*.png)</source>
        <translation>PNG (*.png)</translation>
    </message>
    <message>
        <source>GIF (*.gif)</source>
        <translation>GIF (*.gif)</translation>
    </message>
    <message>
        <source>TIFF (*.tiff)</source>
        <translation>TIFF (*.tiff)</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>The help file README.md was not found. Tessaly looked for it here:
%1</source>
        <translation>Die Hilfedatei README.md wurde nicht gefunden. Tessaly hat hier gesucht:
%1</translation>
    </message>
    <message>
        <source>The help file %1 could not be read.</source>
        <translation>Die Hilfedatei %1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Choose a Background Picture</source>
        <translation>Bild für den Seitenhintergrund wählen</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Save as Image</source>
        <translation>Als Bild speichern</translation>
    </message>
    <message>
        <source>Collage</source>
        <translation>Collage</translation>
    </message>
    <message>
        <source>“%1” already exists. Replace it?</source>
        <translation>„%1“ ist bereits vorhanden. Ersetzen?</translation>
    </message>
    <message>
        <source>Keep Both saves the new image under a numbered name beside it.</source>
        <translation>„Beide behalten“ speichert das neue Bild daneben unter einem nummerierten Namen.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Keep Both</source>
        <translation>Beide behalten</translation>
    </message>
    <message>
        <source>Photos left out</source>
        <translation>Ausgelassene Fotos</translation>
    </message>
    <message>
        <source>%1 photos could not be used and were left out.</source>
        <translation>%1 Fotos konnten nicht verwendet werden und wurden ausgelassen.</translation>
    </message>
    <message>
        <source>
… and %1 more</source>
        <translation>
… und %1 weitere</translation>
    </message>
</context>
<context>
    <name>tessaly::PrintPreview</name>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Whole Page</source>
        <translation>Ganze &amp;Seite</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>tessaly::Ribbon</name>
    <message>
        <source>Application menu</source>
        <translation>Anwendungsmenü</translation>
    </message>
    <message>
        <source>save, print, set the wallpaper or quit</source>
        <translation>speichern, drucken, Hintergrundbild festlegen oder beenden</translation>
    </message>
    <message>
        <source>choose the window&apos;s look</source>
        <translation>das Aussehen des Fensters wählen</translation>
    </message>
    <message>
        <source>More: the window&apos;s look, Help and About</source>
        <translation>Mehr: Aussehen des Fensters, Hilfe und Info</translation>
    </message>
    <message>
        <source>Ribbon tabs</source>
        <translation>Menüband-Registerkarten</translation>
    </message>
    <message>
        <source>%1: one more</source>
        <translation>%1: eins mehr</translation>
    </message>
    <message>
        <source>%1: one less</source>
        <translation>%1: eins weniger</translation>
    </message>
</context>
<context>
    <name>tessaly::RibbonPanel</name>
    <message>
        <source>%1: show this group&apos;s commands</source>
        <translation>%1: die Befehle dieser Gruppe zeigen</translation>
    </message>
</context>
<context>
    <name>tessaly::SaveSuccessDialog</name>
    <message>
        <source>Open Image</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Image Saved</source>
        <translation>Bild gespeichert</translation>
    </message>
    <message>
        <source>The collage was saved as “%1” in the folder %2.</source>
        <translation>Die Collage wurde als „%1“ im Ordner %2 gespeichert.</translation>
    </message>
</context>
<context>
    <name>tessaly::TextEdit</name>
    <message>
        <source>Edit Text</source>
        <translation>Text bearbeiten</translation>
    </message>
</context>
<context>
    <name>tessaly::ThumbnailList</name>
    <message>
        <source>Add Photos</source>
        <translation>Fotos hinzufügen</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Photo List</source>
        <translation>Fotoliste</translation>
    </message>
    <message>
        <source>Photos are still being added. Drop these again once they are in the list.</source>
        <translation>Es werden noch Fotos hinzugefügt. Legen Sie diese erneut ab, sobald sie in der Liste sind.</translation>
    </message>
</context>
<context>
    <name>tessaly::WallpaperDialog</name>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen …</translation>
    </message>
    <message>
        <source>Set as Wallpaper</source>
        <translation>Als Hintergrundbild festlegen</translation>
    </message>
    <message>
        <source>Make this collage your desktop background?</source>
        <translation>Diese Collage als Hintergrundbild festlegen?</translation>
    </message>
    <message>
        <source>Save it in:</source>
        <translation>Speichern in:</translation>
    </message>
    <message>
        <source>Choose the Folder for the Wallpaper</source>
        <translation>Ordner für das Hintergrundbild wählen</translation>
    </message>
</context>
</TS>
