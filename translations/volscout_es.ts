<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>opción desconocida %1</translation>
    </message>
    <message>
        <source>one folder only, not also %1</source>
        <translation>solo se admite una carpeta, no también %1</translation>
    </message>
    <message>
        <source>not a folder: %1</source>
        <translation>no es una carpeta: %1</translation>
    </message>
    <message>
        <source>Usage: volscout [FOLDER]
Searches the HTML documents of the collection in FOLDER for a word or phrase
and opens a page of the documents found in the browser. Without FOLDER it
searches the working directory; started in the home folder, it asks which
folder to search. The collection&apos;s VOLSCOUT.CFG sets its title and scopes.

  -h, --help     print this help and exit
  -V, --version  print the version and exit
</source>
        <translation>Uso: volscout [FOLDER]
Busca una palabra o frase en los documentos HTML de la colección de FOLDER
y abre en el navegador una página con los documentos encontrados. Sin FOLDER,
busca en el directorio de trabajo; si se inicia en la carpeta personal,
pregunta en qué carpeta buscar. El VOLSCOUT.CFG de la colección define su
título y sus ámbitos.

  -h, --help     muestra esta ayuda y termina
  -V, --version  muestra la versión y termina
</translation>
    </message>
</context>
<context>
    <name>ConfigEditor</name>
    <message>
        <source>Edit VOLSCOUT Configuration</source>
        <translation>Editar la configuración de VOLSCOUT</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Save and &amp;Restart</source>
        <translation>Guardar y &amp;reiniciar</translation>
    </message>
    <message>
        <source>E&amp;xit (cancel)</source>
        <translation>&amp;Salir (cancelar)</translation>
    </message>
    <message>
        <source>&amp;Colours</source>
        <translation>&amp;Colores</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Fondo</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Texto</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Reiniciar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Picks the background or text colour of the results page.</source>
        <translation>Elige el color de fondo o de texto de la página de resultados.</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Comandos</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Saves the configuration and closes the editor.</source>
        <translation>Guarda la configuración y cierra el editor.</translation>
    </message>
    <message>
        <source>Save and restart</source>
        <translation>Guardar y reiniciar</translation>
    </message>
    <message>
        <source>Saves the configuration and starts the program again with it.</source>
        <translation>Guarda la configuración y vuelve a iniciar el programa con ella.</translation>
    </message>
    <message>
        <source>Closes the editor without saving; asks first after edits.</source>
        <translation>Cierra el editor sin guardar; si hay cambios, pregunta antes.</translation>
    </message>
    <message>
        <source>Opens the editor&apos;s help file.</source>
        <translation>Abre el archivo de ayuda del editor.</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>The lines of VOLSCOUT.CFG, one KEY=value setting each.</source>
        <translation>Las líneas de VOLSCOUT.CFG, cada una con un ajuste KEY=value.</translation>
    </message>
    <message>
        <source>Page colour</source>
        <translation>Color de la página</translation>
    </message>
    <message>
        <source>Text exceeds memo capacity</source>
        <translation>El texto supera la capacidad del cuadro de texto</translation>
    </message>
    <message>
        <source>No existing VOLSCOUT.CFG file was found.</source>
        <translation>No se ha encontrado ningún archivo VOLSCOUT.CFG.</translation>
    </message>
    <message>
        <source>Abandon edited configuration?</source>
        <translation>¿Descartar la configuración modificada?</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Problemas</translation>
    </message>
    <message>
        <source>What the program cannot use in the configuration; Enter goes to the line.</source>
        <translation>Lo que el programa no puede usar de la configuración; Intro lleva a la línea.</translation>
    </message>
</context>
<context>
    <name>ConfigProblems</name>
    <message>
        <source>Line %1: %2</source>
        <translation>Línea %1: %2</translation>
    </message>
</context>
<context>
    <name>ConfigProblemsNotice</name>
    <message>
        <source>Configuration problems</source>
        <translation>Problemas de configuración</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message numerus="yes">
        <source>%n setting(s) of %1 cannot be used as written. The search goes on without them, as listed here; the publisher can mend the file with the configuration editor (Ctrl+F7) or check it with &quot;volscout-find --check-config&quot;.</source>
        <translation>
            <numerusform>%n ajuste de %1 no se puede usar tal como está escrito. La búsqueda sigue sin él, como se indica aquí; el editor puede corregir el archivo con el editor de configuración (Ctrl+F7) o comprobarlo con «volscout-find --check-config».</numerusform>
            <numerusform>%n ajustes de %1 no se pueden usar tal como están escritos. La búsqueda sigue sin ellos, como se indica aquí; el editor puede corregir el archivo con el editor de configuración (Ctrl+F7) o comprobarlo con «volscout-find --check-config».</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>The file is saved as UTF-16, which volscout cannot read: none of its settings are used. Save it as UTF-8 or Windows-1252.</source>
        <translation>El archivo está guardado en UTF-16, que volscout no sabe leer: no se usa ninguno de sus ajustes. Guárdelo en UTF-8 o Windows-1252.</translation>
    </message>
    <message>
        <source>Binary content (the byte %1) where text belongs: the line is ignored.</source>
        <translation>Contenido binario (el byte %1) donde debería haber texto: se omite la línea.</translation>
    </message>
    <message>
        <source>%1 lines hold binary content and are ignored: is this file a configuration at all?</source>
        <translation>%1 líneas tienen contenido binario y se omiten: ¿es este archivo una configuración?</translation>
    </message>
    <message>
        <source>%1 is set again on line %2, and that later value is used.</source>
        <translation>%1 se vuelve a definir en la línea %2, y se usa ese valor posterior.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no KEY=value line (it has no &quot;=&quot;): it is ignored.</source>
        <translation>«%1» no es una línea CLAVE=valor (no tiene «=»): se omite.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no key before &quot;=&quot;: it is ignored.</source>
        <translation>«%1» no tiene clave antes de «=»: se omite.</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; has blanks around it, which count: write %2=value. The line is ignored.</source>
        <translation>La clave «%1» tiene espacios alrededor, que cuentan: escriba %2=valor. Se omite la línea.</translation>
    </message>
    <message>
        <source>Unknown key &quot;%1&quot;: the line is ignored. The keys are %2.</source>
        <translation>Clave desconocida «%1»: se omite la línea. Las claves son %2.</translation>
    </message>
    <message>
        <source>%1 has no value: the line is ignored.</source>
        <translation>%1 no tiene valor: se omite la línea.</translation>
    </message>
    <message>
        <source>%1 takes Y or N, not &quot;%2&quot;: it is taken as N.</source>
        <translation>%1 admite Y o N, no «%2»: se toma como N.</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a colour of six hexadecimal digits (RRGGBB, such as 1e2a38): %3 is used.</source>
        <translation>%1 «%2» no es un color de seis dígitos hexadecimales (RRGGBB, como 1e2a38): se usa %3.</translation>
    </message>
    <message>
        <source>%1: the folder &quot;%2&quot; is not in the collection, so a search of it finds nothing.</source>
        <translation>%1: la carpeta «%2» no está en la colección, así que una búsqueda en ella no encuentra nada.</translation>
    </message>
    <message>
        <source>EXT &quot;%1&quot; is longer than 10 characters: &quot;%2&quot; is used.</source>
        <translation>EXT «%1» tiene más de 10 caracteres: se usa «%2».</translation>
    </message>
    <message>
        <source>PAGE takes CLASSIC, not &quot;%1&quot;: the current results page is written.</source>
        <translation>PAGE admite CLASSIC, no «%1»: se escribe la página de resultados actual.</translation>
    </message>
    <message>
        <source>SCOPE &quot;%1&quot; has no &quot;&gt;&quot; between the caption and the folder: it adds no item to the Scope menu.</source>
        <translation>SCOPE «%1» no tiene «&gt;» entre el título y la carpeta: no añade ningún elemento al menú Ámbito.</translation>
    </message>
    <message>
        <source>SCOPE &quot;%1&quot; has no caption before &quot;&gt;&quot;: its item in the Scope menu is blank.</source>
        <translation>SCOPE «%1» no tiene título antes de «&gt;»: su elemento del menú Ámbito queda en blanco.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more problem(s), not listed.</source>
        <translation>
            <numerusform>... y %n problema más, no enumerado.</numerusform>
            <numerusform>... y %n problemas más, no enumerados.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Index</name>
    <message>
        <source>%s is not an index of volscout</source>
        <translation>%s no es un índice de volscout</translation>
    </message>
    <message>
        <source>%s was made by another version of volscout</source>
        <translation>%s fue creado por otra versión de volscout</translation>
    </message>
    <message>
        <source>%s is cut short</source>
        <translation>%s está truncado</translation>
    </message>
    <message>
        <source>%s is damaged</source>
        <translation>%s está dañado</translation>
    </message>
    <message>
        <source>%s is the index of another collection</source>
        <translation>%s es el índice de otra colección</translation>
    </message>
    <message>
        <source>%s is damaged: the documents of a trigram cannot be read</source>
        <translation>%s está dañado: no se pueden leer los documentos de un trigrama</translation>
    </message>
</context>
<context>
    <name>IndexBuildWorker</name>
    <message>
        <source>The index could not be built.</source>
        <translation>No se pudo crear el índice.</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>not enough memory to read it</source>
        <translation>no hay memoria suficiente para leerlo</translation>
    </message>
    <message>
        <source>Cannot read the encoding %s</source>
        <translation>No se puede leer la codificación %s</translation>
    </message>
    <message>
        <source>Cannot open the frame page &quot;%s&quot;</source>
        <translation>No se puede abrir la página de marcos «%s»</translation>
    </message>
    <message>
        <source>only a file inside the collection can be opened</source>
        <translation>solo se puede abrir un archivo que esté dentro de la colección</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>no existe el archivo</translation>
    </message>
    <message>
        <source>the collection cannot be found</source>
        <translation>no se encuentra la colección</translation>
    </message>
    <message>
        <source>it lies outside the collection</source>
        <translation>está fuera de la colección</translation>
    </message>
    <message>
        <source>Cannot open the word boundaries</source>
        <translation>No se puede abrir el análisis de límites de palabra</translation>
    </message>
    <message>
        <source>Cannot open the collator: %s</source>
        <translation>No se puede abrir el intercalador: %s</translation>
    </message>
    <message>
        <source>the file ended early</source>
        <translation>el archivo terminó antes de lo esperado</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Error de lectura del flujo</translation>
    </message>
    <message>
        <source>Cannot open file %s</source>
        <translation>No se puede abrir el archivo %s</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>No es un archivo regular</translation>
    </message>
    <message>
        <source>Cannot read the current directory</source>
        <translation>No se puede leer el directorio actual</translation>
    </message>
    <message>
        <source>Cannot create file %s</source>
        <translation>No se puede crear el archivo %s</translation>
    </message>
    <message>
        <source>The file gives more bytes than its size</source>
        <translation>El archivo da más bytes que su tamaño</translation>
    </message>
    <message>
        <source>A file of the system, not a document</source>
        <translation>Un archivo del sistema, no un documento</translation>
    </message>
    <message>
        <source>Cannot write file %s</source>
        <translation>No se puede escribir el archivo %s</translation>
    </message>
</context>
<context>
    <name>RecentCollections</name>
    <message>
        <source>Open Collection</source>
        <translation>Abrir colección</translation>
    </message>
</context>
<context>
    <name>ResultsPage</name>
    <message>
        <source>Search halted with Halt or ESC.</source>
        <translation>Búsqueda detenida con «Detener» o ESC.</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Distinguir mayúsculas</translation>
    </message>
    <message>
        <source>Quick Search</source>
        <translation>Búsqueda rápida</translation>
    </message>
    <message>
        <source>Whole Words</source>
        <translation>Palabras completas</translation>
    </message>
    <message>
        <source>All Words</source>
        <translation>Todas las palabras</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>Search Results: “%1” (%2)</source>
        <translation>Resultados de la búsqueda: «%1» (%2)</translation>
    </message>
    <message>
        <source>Search Results: “%1”</source>
        <translation>Resultados de la búsqueda: «%1»</translation>
    </message>
    <message numerus="yes">
        <source>%n document(s) in %1; options: %2</source>
        <translation>
            <numerusform>%n documento en %1; opciones: %2</numerusform>
            <numerusform>%n documentos en %1; opciones: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Filter the list:</source>
        <translation>Filtrar la lista:</translation>
    </message>
    <message>
        <source>%1 shown</source>
        <translation>Mostrados: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be read</source>
        <translation>
            <numerusform>%n archivo no se pudo leer</numerusform>
            <numerusform>%n archivos no se pudieron leer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n match(es)</source>
        <translation>
            <numerusform>%n coincidencia</numerusform>
            <numerusform>%n coincidencias</numerusform>
        </translation>
    </message>
    <message>
        <source>Scope: %1</source>
        <translation>Ámbito: %1</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Orden:</translation>
    </message>
    <message>
        <source>Relevance</source>
        <translation>Pertinencia</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Match Accents</source>
        <translation>Distinguir acentos</translation>
    </message>
</context>
<context>
    <name>SearchBar</name>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Open Collection…</source>
        <translation>&amp;Abrir colección…</translation>
    </message>
    <message>
        <source>&amp;Recent Collections</source>
        <translation>Colecciones &amp;recientes</translation>
    </message>
    <message>
        <source>&amp;Last Search</source>
        <translation>Ú&amp;ltima búsqueda</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Scope</source>
        <translation>Á&amp;mbito</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Todo</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Match Case</source>
        <translation>&amp;Distinguir mayúsculas</translation>
    </message>
    <message>
        <source>&amp;Keep on Top</source>
        <translation>Mantener &amp;encima</translation>
    </message>
    <message>
        <source>&amp;Quick Search</source>
        <translation>Búsqueda &amp;rápida</translation>
    </message>
    <message>
        <source>&amp;Whole Words</source>
        <translation>&amp;Palabras completas</translation>
    </message>
    <message>
        <source>&amp;All Words</source>
        <translation>&amp;Todas las palabras</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Edit Configuration</source>
        <translation>Editar configuración</translation>
    </message>
    <message>
        <source>Search text</source>
        <translation>Texto de búsqueda</translation>
    </message>
    <message>
        <source>The word or phrase to find; Enter searches. During a search it shows the file being searched.</source>
        <translation>La palabra o frase que se busca; Intro inicia la búsqueda. Durante una búsqueda muestra el archivo que se está examinando.</translation>
    </message>
    <message>
        <source>Searches the collection for the text; during a search it halts it.</source>
        <translation>Busca el texto en la colección; durante una búsqueda, la detiene.</translation>
    </message>
    <message>
        <source>Search status</source>
        <translation>Estado de la búsqueda</translation>
    </message>
    <message>
        <source>How far the search is, then what it found, and the options that are on.</source>
        <translation>El avance de la búsqueda, luego lo que ha encontrado, y las opciones activadas.</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Recent collections</source>
        <translation>Colecciones recientes</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Ámbito</translation>
    </message>
    <message>
        <source>The sections of the collection to search.</source>
        <translation>Las secciones de la colección en las que buscar.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>A match may not be part of a longer word</source>
        <translation>Una coincidencia no puede formar parte de una palabra más larga</translation>
    </message>
    <message>
        <source>Finds documents holding every word of the search text, in any order</source>
        <translation>Encuentra los documentos que contienen todas las palabras del texto de búsqueda, en cualquier orden</translation>
    </message>
    <message>
        <source>Searches %1</source>
        <translation>Busca en %1</translation>
    </message>
    <message>
        <source>Cannot open folder %1</source>
        <translation>No se puede abrir la carpeta %1</translation>
    </message>
    <message>
        <source>Halt search now?</source>
        <translation>¿Detener la búsqueda ahora?</translation>
    </message>
    <message>
        <source>There is no help file (%1) in %2.</source>
        <translation>No hay ningún archivo de ayuda (%1) en %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) searched, %1 found</source>
        <translation>
            <numerusform>%n archivo examinado, encontrados: %1</numerusform>
            <numerusform>%n archivos examinados, encontrados: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2 unreadable</source>
        <translation>%1, ilegibles: %2</translation>
    </message>
    <message>
        <source>In %1</source>
        <translation>En %1</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Distinguir mayúsculas</translation>
    </message>
    <message>
        <source>Quick Search</source>
        <translation>Búsqueda rápida</translation>
    </message>
    <message>
        <source>Whole Words</source>
        <translation>Palabras completas</translation>
    </message>
    <message>
        <source>All Words</source>
        <translation>Todas las palabras</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>interrumpida</translation>
    </message>
    <message>
        <source>halted, %1</source>
        <translation>detenida, %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 in %n file(s)</source>
        <translation>
            <numerusform>%1 en %n archivo</numerusform>
            <numerusform>%1 en %n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>The last search, for “%1”, found nothing, so there is no results page for it.</source>
        <translation>La última búsqueda, «%1», no encontró nada, así que no tiene página de resultados.</translation>
    </message>
    <message>
        <source>Scope: none ticked</source>
        <translation>Ámbito: ninguno marcado</translation>
    </message>
    <message>
        <source>Scope: %1</source>
        <translation>Ámbito: %1</translation>
    </message>
    <message>
        <source>Spaces alone are not searched: type a word or phrase</source>
        <translation>No se buscan solo espacios: escriba una palabra o una frase</translation>
    </message>
    <message numerus="yes">
        <source>%n problem(s) in %1</source>
        <translation>
            <numerusform>%n problema en %1</numerusform>
            <numerusform>%n problemas en %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Match A&amp;ccents</source>
        <translation>Distinguir a&amp;centos</translation>
    </message>
    <message>
        <source>Match Accents</source>
        <translation>Distinguir acentos</translation>
    </message>
    <message>
        <source>&amp;Build Index</source>
        <translation>&amp;Crear índice</translation>
    </message>
    <message>
        <source>Use &amp;Index</source>
        <translation>&amp;Usar el índice</translation>
    </message>
    <message>
        <source>Answers from the collection&apos;s index where it holds a document unchanged; the results are the same</source>
        <translation>Responde desde el índice de la colección donde contiene un documento sin cambios; los resultados son los mismos</translation>
    </message>
    <message>
        <source>Builds or updates the collection&apos;s index, so that searches need not read every document</source>
        <translation>Crea o actualiza el índice de la colección, para que las búsquedas no tengan que leer cada documento</translation>
    </message>
    <message>
        <source>Halt building the index now?</source>
        <translation>¿Detener ahora la creación del índice?</translation>
    </message>
    <message>
        <source>Writing the index</source>
        <translation>Escribiendo el índice</translation>
    </message>
    <message numerus="yes">
        <source>Indexing: %1 of %n document(s) read</source>
        <translation>
            <numerusform>Indexando: %1 de %n documento leído</numerusform>
            <numerusform>Indexando: %1 de %n documentos leídos</numerusform>
        </translation>
    </message>
    <message>
        <source>Indexing: listing the collection</source>
        <translation>Indexando: listando la colección</translation>
    </message>
    <message>
        <source>Index Off</source>
        <translation>Sin índice</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n from the index)</source>
        <translation>
            <numerusform>%1 (%n desde el índice)</numerusform>
            <numerusform>%1 (%n desde el índice)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; not using the index: %2</source>
        <translation>%1; no se usa el índice: %2</translation>
    </message>
    <message>
        <source>The index could not be built</source>
        <translation>No se pudo crear el índice</translation>
    </message>
    <message>
        <source>Index build halted; the index in place is as it was</source>
        <translation>Creación del índice detenida; el índice existente sigue igual</translation>
    </message>
    <message numerus="yes">
        <source>%n document(s) indexed (%1 read, %2 kept, %3 dropped) in %4, %5 MB</source>
        <translation>
            <numerusform>%n documento indexado (%1 leídos, %2 conservados, %3 quitados) en %4, %5 MB</numerusform>
            <numerusform>%n documentos indexados (%1 leídos, %2 conservados, %3 quitados) en %4, %5 MB</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n file(s) could not be read)</source>
        <translation>
            <numerusform>%1 (no se pudo leer %n archivo)</numerusform>
            <numerusform>%1 (no se pudieron leer %n archivos)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; made anew: %2</source>
        <translation>%1; creado de nuevo: %2</translation>
    </message>
</context>
<context>
    <name>SearchRun</name>
    <message>
        <source>not found</source>
        <translation>no encontrado</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be read</source>
        <translation>
            <numerusform>no se pudo leer %n archivo</numerusform>
            <numerusform>no se pudieron leer %n archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>found %n</source>
        <translation>
            <numerusform>%n encontrado</numerusform>
            <numerusform>%n encontrados</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchWorker</name>
    <message>
        <source>The search failed.</source>
        <translation>La búsqueda ha fallado.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try &quot;volscout --help&quot;.</source>
        <translation>Pruebe «volscout --help».</translation>
    </message>
    <message>
        <source>cannot enter the folder %1</source>
        <translation>no se puede entrar en la carpeta %1</translation>
    </message>
</context>
<context>
    <name>volscout-find</name>
    <message>
        <source>cannot search &quot;%1&quot;: no such folder</source>
        <translation>no se puede buscar en «%1»: no existe la carpeta</translation>
    </message>
    <message>
        <source>--scope %1: the collection defines no scopes, only 0 (All)</source>
        <translation>--scope %1: la colección no define ámbitos, solo existe el 0 (Todo)</translation>
    </message>
    <message>
        <source>--scope %1: the Scope menu has items 0 (All) to %2</source>
        <translation>--scope %1: el menú Ámbito tiene los elementos del 0 (Todo) al %2</translation>
    </message>
    <message>
        <source>no Scope menu: VOLSCOUT.CFG defines no scopes, so the whole collection is searched</source>
        <translation>no hay menú Ámbito: VOLSCOUT.CFG no define ámbitos, así que se busca en toda la colección</translation>
    </message>
    <message>
        <source>recursive</source>
        <translation>con subcarpetas</translation>
    </message>
    <message>
        <source>not recursive</source>
        <translation>sin subcarpetas</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>no se puede leer %1: %2</translation>
    </message>
    <message>
        <source>cannot write the results</source>
        <translation>no se pueden escribir los resultados</translation>
    </message>
    <message>
        <source>Search halted with Ctrl+C.</source>
        <translation>Búsqueda detenida con Ctrl+C.</translation>
    </message>
    <message>
        <source>Try &quot;volscout-find --help&quot;.</source>
        <translation>Pruebe «volscout-find --help».</translation>
    </message>
    <message>
        <source>--scope takes an item number or &quot;none&quot;, not &quot;%1&quot;</source>
        <translation>--scope admite un número de elemento o «none», no «%1»</translation>
    </message>
    <message>
        <source>-C needs a folder</source>
        <translation>-C necesita una carpeta</translation>
    </message>
    <message>
        <source>--page needs a file name</source>
        <translation>--page necesita un nombre de archivo</translation>
    </message>
    <message>
        <source>-j takes a number of threads from 1 to 1024, not &quot;%1&quot;</source>
        <translation>-j admite un número de hilos de 1 a 1024, no «%1»</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 necesita un valor</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>opción desconocida «%1»</translation>
    </message>
    <message>
        <source>one search text only; put a phrase in quotes</source>
        <translation>solo se admite un texto de búsqueda; ponga las frases entre comillas</translation>
    </message>
    <message>
        <source>no search text given</source>
        <translation>no se ha indicado ningún texto de búsqueda</translation>
    </message>
    <message>
        <source>the search text is empty</source>
        <translation>el texto de búsqueda está vacío</translation>
    </message>
    <message>
        <source>%1: no such file; every setting keeps its default</source>
        <translation>%1: no existe el archivo; cada ajuste conserva su valor predeterminado</translation>
    </message>
    <message>
        <source>%1: no problems found</source>
        <translation>%1: no se encontraron problemas</translation>
    </message>
    <message>
        <source>the search text is only spaces: give a word or phrase</source>
        <translation>el texto de búsqueda son solo espacios: indique una palabra o una frase</translation>
    </message>
    <message>
        <source>--sort takes &quot;relevance&quot;, &quot;title&quot; or &quot;path&quot;, not &quot;%1&quot;</source>
        <translation>--sort acepta «relevance», «title» o «path», no «%1»</translation>
    </message>
    <message>
        <source>Index build halted with Ctrl+C; the index in place is as it was.</source>
        <translation>Construcción del índice detenida con Ctrl+C; el índice existente sigue como estaba.</translation>
    </message>
    <message>
        <source>%1 documents indexed (%2 read, %3 kept, %4 dropped) in %5, %6 MB</source>
        <translation>%1 documentos indexados (%2 leídos, %3 conservados, %4 quitados) en %5, %6 MB</translation>
    </message>
    <message>
        <source>--index needs a file name</source>
        <translation>--index necesita un nombre de archivo</translation>
    </message>
    <message>
        <source>--build-index takes no search text</source>
        <translation>--build-index no admite texto de búsqueda</translation>
    </message>
    <message>
        <source>%1; a new index is made</source>
        <translation>%1; se construye un índice nuevo</translation>
    </message>
    <message>
        <source>indexing %1 of %2</source>
        <translation>indexando %1 de %2</translation>
    </message>
    <message>
        <source>writing the index</source>
        <translation>escribiendo el índice</translation>
    </message>
    <message>
        <source>using the index %1</source>
        <translation>usando el índice %1</translation>
    </message>
    <message>
        <source>not using the index: %1</source>
        <translation>no se usa el índice: %1</translation>
    </message>
    <message>
        <source>Usage: volscout-find [options] TEXT
       volscout-find --build-index [-C DIR] [--index FILE] [-j N]

Searches a collection of HTML documents for TEXT, writes a results page that
lists the matching documents, most relevant first, each title a link to its
document, and opens that page in the browser. Spaces at
either end of TEXT are dropped; a TEXT of spaces alone is refused.

A document matches when TEXT appears in it as a reader sees it: each
document is read in its own encoding (UTF-8, UTF-16, Windows-1252 and the
others browsers know), only the text a browser shows counts (tags are
skipped, the boundary of a block such as a paragraph, a list item, a table
cell or a line break counts as a space, and scripts, style sheets, templates
and comments are left out), character references are read (&quot;café&quot; finds
&quot;caf&amp;eacute;&quot; and &quot;caf&amp;#233;&quot;; &quot;&amp;nbsp;&quot; is a space), any run of white space
counts as one space, and upper and lower case are alike (by Unicode case
folding) unless --match-case is given. Accents are ignored unless
--match-accents is given: &quot;cafe&quot;, &quot;CAFE&quot; and &quot;café&quot; each find &quot;café&quot;,
&quot;cafe&quot; and &quot;CAFÉ&quot;, also written with a combining accent, in any encoding or
as a reference; ligatures and compatibility forms fold too (&quot;æ&quot; is &quot;ae&quot;,
&quot;ß&quot; is &quot;ss&quot;). Letters of an alphabet of their own keep their marks (Cyrillic
&quot;й&quot;, Turkish &quot;ı&quot;, the marks of Devanagari and of Japanese kana). The quick
scan ignores accents as well, but reads no references.

Options:
  -C DIR          search the collection in DIR instead of the current
                  directory, with the configuration of DIR&apos;s VOLSCOUT.CFG
  --match-case    tell upper and lower case apart
  --match-accents tell accented letters apart (&quot;é&quot; from &quot;e&quot;); a precomposed
                  and a decomposed &quot;é&quot; still match each other
  --quick         quick search: compare TEXT with each file&apos;s text as it
                  stands, markup and line breaks included (faster, finds less)
  --whole-words   a match may not be part of a longer word
  --all-words     find documents holding every word of TEXT, anywhere and
                  in any order
  --scope N       tick item N of the Scope menu (0 is All); repeat it to tick
                  several. Without it only All is ticked; &quot;--scope none&quot;
                  leaves every item unticked, so nothing is searched. The
                  menu exists only when VOLSCOUT.CFG defines scopes; without
                  one the whole collection is searched.
  --list-scopes   print the Scope menu (index, tick, caption, folder,
                  whether subfolders are searched) and exit
  --check-config  print the problems of the collection&apos;s VOLSCOUT.CFG, one
                  &quot;FILE:LINE: message&quot; line each, and exit: 0 when there
                  are none, 1 when there are. A search prints them on
                  standard error before it starts, and goes on around them.
  --sort ORDER    list the documents by &quot;relevance&quot; (the default: titles
                  that are or start with TEXT first, then documents in the
                  reader&apos;s language, then by how often they match, rare
                  words of --all-words counting more), by &quot;title&quot; or by
                  &quot;path&quot;; the page can switch between them in place. The
                  classic page is always in title order.
  --page FILE     write the results page to FILE instead of
                  $XDG_DATA_HOME/volscout/$Search.html (by default
                  ~/.local/share/volscout/$Search.html)
  --classic-page  write the results page of old, byte for byte (titles as
                  they stand in the documents, no character set declared);
                  VOLSCOUT.CFG chooses it with PAGE=CLASSIC
  --no-open       do not open the page (or the configured frame page)
  --json          print one JSON object per document instead of a line:
                  title, path, relative_path, matches, match_offset, snippet
                  (with the match marked by &quot;match_start&quot; and &quot;match_length&quot;,
                  in characters), place (from 1, in the order printed) and
                  score (relevance, more is better); writes and opens no
                  page unless --page names one
  --null          end each printed line (or JSON object) with NUL instead of
                  a line feed; writes and opens no page unless --page names
                  one
  -j N, --jobs N  scan with N threads (default: one per core); the results
                  are the same whatever N
  --build-index   build the collection&apos;s index and exit (no TEXT): one file
                  that keeps each document&apos;s text as the full scan reads it
                  and what narrows a search to the documents that can hold
                  TEXT. Where an index of the collection is in place, only
                  the documents added or changed since (by their size and
                  time) are read, and those removed are dropped. The
                  documents are read on every core (-j N); a progress line
                  shows while standard error is a terminal, and a last line
                  says how many documents the index holds, how many were
                  read, kept and dropped, where it is and its size. Ctrl+C
                  halts the build and leaves the index in place as it was.
                  The index goes to the collection&apos;s own volscout.idx when
                  it ships one and the folder can be written, else to
                  $XDG_CACHE_HOME/volscout/indexes/ (by default
                  ~/.cache/volscout/indexes/)
  --index FILE    with --build-index: build the index at FILE instead; in a
                  search: answer from the index at FILE. Without it a
                  search uses the collection&apos;s index where there is one
                  (see --build-index; VOLSCOUT.CFG may name it with INDEX)
                  and says so on standard error. The index changes only
                  the time a search takes: a document added or changed
                  since it was built is read from the collection, and the
                  results are the same as without it. The quick scan
                  (--quick) always reads every file.
  --no-index      read every file, even where an index exists
  -h, --help      print this help and exit
  --version       print the version and exit

Output: one line per document found, in the order of the page: its title, a
tab, its path (relative to -C DIR when DIR is relative). The outcome (&quot;...: found 3&quot; or &quot;...: not found&quot;) goes to
standard error, and so does a progress line while standard error is a
terminal. Ctrl+C halts the search: the page then lists what was found so far
(a second Ctrl+C ends the program at once).

Exit status: 0 when documents were found, 1 when none was, 2 on an error
(its message on standard error; no page is written) or a usage error, 130
after Ctrl+C. With --check-config: 0 when VOLSCOUT.CFG has no problems (or
there is none), 1 when it has, 2 on an error. With --build-index: 0 when the
index is built, 2 when it cannot be (the index in place is left as it was),
130 after Ctrl+C.
</source>
        <translation>Uso: volscout-find [opciones] TEXT
       volscout-find --build-index [-C DIR] [--index FILE] [-j N]

Busca TEXT en una colección de documentos HTML, escribe
una página de resultados que enumera los documentos que coinciden, los más
pertinentes primero, cada título con un enlace a su documento, y abre esa
página en el navegador. Se quitan los espacios al principio y al final de TEXT; se rechaza
un TEXT formado solo por espacios.

Un documento coincide cuando TEXT aparece en él tal como lo ve un lector: cada
documento se lee en su propia codificación (UTF-8, UTF-16, Windows-1252 y las
demás que conocen los navegadores), solo cuenta el texto que muestra un
navegador (se omiten las etiquetas de marcado, el límite de un bloque como un
párrafo, un elemento de lista, una celda de tabla o un salto de línea cuenta
como un espacio, y se dejan fuera scripts, hojas de estilo, plantillas y
comentarios), se interpretan las referencias de caracteres («café» encuentra
«caf&amp;eacute;» y «caf&amp;#233;»; «&amp;nbsp;» es un espacio), cualquier secuencia de espacios en blanco cuenta como un solo
espacio, y no se distingue entre mayúsculas y minúsculas (según el plegado de
mayúsculas de Unicode) salvo que se indique --match-case. Los acentos se
pasan por alto salvo que se indique --match-accents: «cafe», «CAFE» y «café»
encuentran cada uno «café», «cafe» y «CAFÉ», también escritos con un acento
combinable, en cualquier codificación o como referencia; las ligaduras y las
formas de compatibilidad también se pliegan («æ» es «ae», «ß» es «ss»). Las
letras de un alfabeto propio conservan sus signos («й» cirílica, «ı» turca,
los signos del devanagari y de los kana japoneses). La búsqueda rápida también
pasa por alto los acentos, pero no interpreta referencias.

Opciones:
  -C DIR          busca en la colección de DIR en lugar de en el directorio
                  actual, con la configuración del VOLSCOUT.CFG de DIR
  --match-case    distingue entre mayúsculas y minúsculas
  --match-accents distingue las letras acentuadas («é» de «e»); una «é»
                  precompuesta y una descompuesta siguen coincidiendo
  --quick         búsqueda rápida: compara TEXT con el texto de cada archivo
                  tal cual, con el marcado y los saltos de línea incluidos
                  (más rápida, encuentra menos)
  --whole-words   una coincidencia no puede formar parte de una palabra más
                  larga
  --all-words     busca documentos que contengan todas las palabras de TEXT,
                  en cualquier lugar y en cualquier orden
  --scope N       marca el elemento N del menú Ámbito (0 es Todo); repítala
                  para marcar varios. Sin ella solo se marca Todo;
                  «--scope none» deja todos los elementos sin marcar, así que
                  no se busca nada. El menú solo existe cuando VOLSCOUT.CFG
                  define ámbitos; si no los define, se busca en toda la
                  colección.
  --list-scopes   muestra el menú Ámbito (índice, marca, título, carpeta y si
                  se busca en las subcarpetas) y termina
  --check-config  muestra los problemas del VOLSCOUT.CFG de la colección, una
                  línea «ARCHIVO:LÍNEA: mensaje» cada uno, y termina: 0 si no
                  hay ninguno, 1 si los hay. Una búsqueda los escribe en la
                  salida de error estándar antes de empezar y sigue sin ellos.
  --sort ORDER    enumera los documentos por «relevance» (pertinencia, el
                  predeterminado: primero los títulos que son TEXT o empiezan
                  por él, luego los documentos en el idioma del lector, luego
                  según cuántas coincidencias tienen, contando más las palabras
                  raras de --all-words), por «title» (título) o por «path»
                  (ruta); la página puede cambiar entre ellos sin recargarse.
                  La página clásica va siempre por orden de títulos.
  --page FILE     escribe la página de resultados en FILE en lugar de en
                  $XDG_DATA_HOME/volscout/$Search.html (de forma
                  predeterminada, ~/.local/share/volscout/$Search.html)
  --classic-page  escribe la página de resultados antigua, byte a byte
                  (títulos tal como aparecen en los documentos, sin declarar
                  el juego de caracteres); VOLSCOUT.CFG la elige con
                  PAGE=CLASSIC
  --no-open       no abre la página (ni la página de marcos configurada)
  --json          muestra un objeto JSON por documento en lugar de una línea:
                  title, path, relative_path, matches, match_offset, snippet
                  (con la coincidencia señalada por «match_start» y
                  «match_length», en caracteres), place (desde 1, en el orden
                  mostrado) y score (pertinencia, más es mejor); no se
                  escribe ni se abre ninguna página salvo que --page nombre
                  una
  --null          termina cada línea mostrada (u objeto JSON) con NUL en lugar
                  de con un salto de línea; no se escribe ni se abre ninguna
                  página salvo que --page nombre una
  -j N, --jobs N  explora con N hilos (predeterminado: uno por núcleo); los
                  resultados son los mismos sea cual sea N
  --build-index   construir el índice de la colección y salir (sin TEXT): un
                  archivo que guarda el texto de cada documento tal como lo
                  lee la búsqueda completa y lo que limita una búsqueda a los
                  documentos que pueden contener TEXT. Si ya hay un índice de
                  la colección, solo se leen los documentos añadidos o
                  cambiados desde entonces (por su tamaño y su fecha), y los
                  eliminados se quitan. Los documentos se leen en todos los
                  núcleos (-j N); se muestra una línea de progreso mientras la
                  salida de error estándar sea un terminal, y una última línea
                  dice cuántos documentos contiene el índice, cuántos se
                  leyeron, conservaron y quitaron, dónde está y su tamaño.
                  Ctrl+C detiene la construcción y deja el índice existente
                  como estaba. El índice va al volscout.idx de la colección
                  cuando esta trae uno y la carpeta admite escritura; si no, a
                  $XDG_CACHE_HOME/volscout/indexes/ (por defecto
                  ~/.cache/volscout/indexes/)
  --index FILE    con --build-index: construir el índice en FILE; en una
                  búsqueda: responder a partir del índice FILE. Sin esta
                  opción, una búsqueda usa el índice de la colección si
                  existe (véase --build-index; VOLSCOUT.CFG puede nombrarlo
                  con INDEX) y lo indica en la salida de error. El índice
                  solo cambia el tiempo de una búsqueda: un documento
                  añadido o modificado desde que se construyó se lee de la
                  colección, y los resultados son los mismos que sin él. La
                  búsqueda rápida (--quick) siempre lee todos los archivos.
  --no-index      leer todos los archivos, incluso donde existe un índice
  -h, --help      muestra esta ayuda y termina
  --version       muestra la versión y termina

Salida: una línea por documento encontrado, en el orden de la página: su
título, un tabulador y su ruta (relativa a -C DIR cuando DIR es relativo). El
resultado («...: encontrados: 3» o «...: no encontrado») se escribe en la
salida de error estándar, igual que una línea de progreso mientras la salida
de error estándar sea un terminal. Ctrl+C detiene la búsqueda: la página
enumera entonces lo encontrado hasta ese momento (un segundo Ctrl+C termina el
programa de inmediato).

Estado de salida: 0 si se encontraron documentos, 1 si no se encontró
ninguno, 2 ante un error (con su mensaje en la salida de error estándar; no se
escribe ninguna página) o un error de uso, 130 tras Ctrl+C.
Con --check-config: 0 si VOLSCOUT.CFG no tiene problemas (o no existe), 1 si
los tiene, 2 ante un error. Con --build-index: 0 cuando el índice está construido, 2 cuando no se puede construir (el índice existente sigue como estaba), 130 tras Ctrl+C.
</translation>
    </message>
    <message>
        <source>--index and --no-index exclude each other</source>
        <translation>--index y --no-index se excluyen mutuamente</translation>
    </message>
</context>
</TS>
